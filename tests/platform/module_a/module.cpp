// A test module: its own class "widget" and an init that reports which widget it saw.
#include <cstdlib>

struct widget {
    virtual ~widget() = default;
    virtual const char* who() const { return "module_a"; }
};

widget* make_widget()
{
    return new widget;
}

extern "C" __attribute__((visibility("default"))) void init()
{
    widget* w = make_widget();
    setenv("ORDIK_TEST_INIT_a", w->who(), 1);
    delete w;
}

// Marked for export, yet the module's version script keeps only init.
extern "C" __attribute__((visibility("default"))) const char* hidden_name()
{
    return "module_a";
}
