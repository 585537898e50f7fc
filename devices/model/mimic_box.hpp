#pragma once
// Boxes of mimic-scheme elements on a controller's display, and the sizes that the families'
// firmware gives their pictograms.

namespace kit {

// Width and height in display pixels.
struct msch_box {
    unsigned width = 0;
    unsigned height = 0;
    friend bool operator==(msch_box const&, msch_box const&) = default;
};

// A valve pictogram: 23 x 29 in the small font; else 27 wide and 38 high when it points right or
// down, 37 when up or left.
inline msch_box valve_box(unsigned font, bool right_or_down)
{
    if (font == 0)
        return {23, 29};
    return {27, right_or_down ? 38u : 37u};
}
// A pump pictogram on an output.
inline msch_box pump_box(unsigned font)
{
    return font == 0 ? msch_box{33, 33} : msch_box{49, 49};
}
// A pictogram showing an input.
inline msch_box sign_box(unsigned font)
{
    return font == 0 ? msch_box{17, 17} : msch_box{25, 25};
}

// A position limited to 0..face - extent, or face - extent..0 when the element is larger than the
// face.
int place_on_face(int pos, unsigned extent, int face);

} // namespace kit
