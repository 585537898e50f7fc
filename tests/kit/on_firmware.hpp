#pragma once
// A configuration under another firmware.

namespace test_config {

// The configuration with its modification taking the version.
template <class Device, class Version>
Device on_firmware(Device d, const Version& v)
{
    auto m = d.mod();
    m.set_ver(v);
    d.set_mod(m);
    return d;
}

} // namespace test_config
