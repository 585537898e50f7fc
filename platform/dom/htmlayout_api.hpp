#pragma once
// The engine's calls under the names of its C interface, over element handles.
//
// Calls without a function here map onto the classes directly:
// - HTMLayout_UseElement / HTMLayout_UnuseElement: copying and destroying an `element` (counted);
// - HTMLayoutSetCallback: `view::set_host`; a data request is `host::load_data`, whose answer is
//   what HTMLayoutDataReady handed over (nullopt: no data, the element shows nothing);
// - an attach request for an unknown behaviour name: `host::attach_behavior`;
// - HTMLayoutClassNameW and the window procedure: `platform::win::window` with a document of its
//   own (`window::create(parent, text, true)`);
// - HTMLayoutGetGraphin: the `graphics` handed to a drawing handler (`draw_params::gfx`);
// - script calls of edit and number controls ("selectionStart", "selectionEnd", "selectionText",
//   "setSelection", "insertText", "undo", "selectAll"): `element::xcall`.

#include "platform/dom/view.hpp"
#include "platform/sys/utf8.hpp"

#include <functional>
#include <string_view>

namespace htmlayout {

// Every match of a selector below root, in document order; the callback returns true to stop.
inline void HTMLayoutSelectElements(element root, std::string_view selector, const std::function<bool(element)>& each)
{
    root.select(selector, each);
}
inline void HTMLayoutSelectElementsW(element root, const std::wstring& selector,
                                     const std::function<bool(element)>& each)
{
    root.select(platform::sys::wide_to_utf8(selector), each);
}
inline element HTMLayoutGetParentElement(element he)
{
    return he.parent();
}
inline unsigned HTMLayoutGetChildrenCount(element he)
{
    return he.children_count();
}
inline element HTMLayoutGetNthChild(element he, unsigned n)
{
    return he.child(n);
}
inline unsigned HTMLayoutGetElementIndex(element he)
{
    return he.index();
}
// The tag; "text" for a text node.
inline std::string HTMLayoutGetElementType(element he)
{
    return he.get_element_type();
}
inline element HTMLayoutCreateElement(const char* tag, const std::wstring& text = {})
{
    return element::create(tag, text);
}
// APPEND_INDEX (0x7fffffff) appends.
inline void HTMLayoutInsertElement(element he, element parent, unsigned index)
{
    parent.insert(he, index);
}
inline element HTMLayoutCloneElement(element he)
{
    return he.clone();
}
inline void HTMLayoutDetachElement(element he)
{
    he.detach();
}
inline std::wstring HTMLayoutGetAttributeByName(element he, const char* name)
{
    return he.get_attribute(name);
}
// A null value removes the attribute.
inline void HTMLayoutSetAttributeByName(element he, const char* name, const wchar_t* v)
{
    he.set_attribute(name, v);
}
// As the style sheet wrote it, "-" of the engine's own properties included.
inline std::wstring HTMLayoutGetStyleAttribute(element he, const char* name)
{
    return he.get_style_attribute(name);
}
inline void HTMLayoutSetStyleAttribute(element he, const char* name, const wchar_t* v)
{
    he.set_style_attribute(name, v);
}
inline std::wstring HTMLayoutGetElementInnerText16(element he)
{
    return he.text();
}
inline std::string HTMLayoutGetElementHtml(element he, bool outer)
{
    return he.get_html(outer);
}
inline unsigned HTMLayoutGetElementState(element he)
{
    return he.get_state();
}
inline void HTMLayoutSetElementState(element he, unsigned to_set, unsigned to_clear, bool update)
{
    he.set_state(to_set, to_clear, update);
}
inline bool HTMLayoutControlGetValue(element he, value& v)
{
    if (!he)
        return false;
    v = he.get_value();
    return true;
}
inline bool HTMLayoutControlSetValue(element he, const value& v)
{
    if (!he)
        return false;
    he.set_value(v);
    return true;
}
inline unsigned HTMLayoutControlGetType(element he)
{
    return he.get_ctl_type();
}
inline bool HTMLayoutCallBehaviorMethod(element he, method_params& p)
{
    return he.call_behavior_method(p);
}
inline bool HTMLayoutSendEvent(element he, unsigned code, element source = {}, std::uintptr_t reason = 0)
{
    return he.send_event(code, source, reason);
}
inline void HTMLayoutPostEvent(element he, unsigned code, element source = {}, std::uintptr_t reason = 0)
{
    he.post_event(code, source, reason);
}
inline void HTMLayoutAttachEventHandlerEx(element he, event_handler* h, unsigned groups)
{
    he.attach_event_handler(h, groups);
}
inline void HTMLayoutDetachEventHandler(element he, event_handler* h)
{
    he.detach_event_handler(h);
}
inline void HTMLayoutUpdateElementEx(element he, unsigned flags)
{
    he.update(flags);
}
inline rect HTMLayoutGetElementLocation(element he, unsigned kind)
{
    return he.get_location(kind);
}
inline view* HTMLayoutGetElementHwnd(element he)
{
    return he.get_view();
}
inline void HTMLayoutSetCapture(element he)
{
    he.set_capture();
}
inline void HTMLayoutShowPopup(element popup, element anchor, unsigned placement)
{
    popup.show_popup(anchor, placement);
}
inline void HTMLayoutShowPopupAt(element popup, point pos, unsigned placement)
{
    popup.show_popup_at(pos, placement);
}
inline void HTMLayoutHidePopup(element popup)
{
    popup.hide_popup();
}
inline void HTMLayoutSetElementInnerText16(element he, const std::wstring& text)
{
    he.set_text(text);
}
inline void HTMLayoutSetElementHtml(element he, std::string_view html, unsigned where)
{
    he.set_html(html, where);
}
inline void HTMLayoutAppendMasterCSS(std::string_view css)
{
    view::append_master_css(css);
}
inline element HTMLayoutGetFocusElement(const view& v)
{
    return v.focus_element();
}
inline element HTMLayoutGetRootElement(const view& v)
{
    return v.root();
}
inline bool HTMLayoutLoadHtml(view& v, std::string_view html)
{
    return v.load_html(html);
}
// A key message for the engine's window: WM_KEYDOWN (0x100), WM_KEYUP (0x101) or WM_CHAR (0x102)
// with the key in wparam and the modifier state (CONTROL_KEY_PRESSED ...) in lparam. It goes to
// the focused element as the user's key would; true when the engine handled it.
inline bool HTMLayoutProcND(view& v, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    unsigned cmd;
    switch (msg) {
    case 0x0100: cmd = KEY_DOWN; break;
    case 0x0101: cmd = KEY_UP; break;
    case 0x0102: cmd = KEY_CHAR; break;
    default: return false;
    }
    return v.key(cmd, static_cast<unsigned>(wparam), static_cast<unsigned>(lparam));
}

} // namespace htmlayout
