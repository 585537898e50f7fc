# Stands for a kept input that still prints what it was kept for, and then fails.
echo "showing the tab on «general»"
exit 1
