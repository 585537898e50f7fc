#pragma once
// Profiles bound for the whole run of a test binary: `Bindings` holds the guards, made before the
// first test and dropped after the last. A fuzz target holds them from its start to its end.

#include <memory>

#ifdef ORDIK_PAGE_FUZZ_TARGET

namespace run_bindings {

template <class Bindings>
const Bindings* bind_for_run()
{
    static const Bindings held;
    return &held;
}

template <class Bindings>
const Bindings* bind_from_start()
{
    return bind_for_run<Bindings>();
}

} // namespace run_bindings

#else

#include <gtest/gtest.h>

namespace run_bindings {

template <class Bindings>
class binding_environment : public testing::Environment {
public:
    void SetUp() override { held_ = std::make_unique<Bindings>(); }
    void TearDown() override { held_.reset(); }

private:
    std::unique_ptr<Bindings> held_;
};

// At namespace scope of one source of the binary: `auto* const bound = bind_for_run<bindings>();`.
template <class Bindings>
testing::Environment* bind_for_run()
{
    return testing::AddGlobalTestEnvironment(new binding_environment<Bindings>);
}

// As bind_for_run, for a binary whose test parameters are made from the bound profiles: the guards
// are made at once, before gtest makes the parameters, and dropped after the last test.
template <class Bindings>
class early_binding_environment : public testing::Environment {
public:
    early_binding_environment() : held_(std::make_unique<Bindings>()) {}
    void TearDown() override { held_.reset(); }

private:
    std::unique_ptr<Bindings> held_;
};

template <class Bindings>
testing::Environment* bind_from_start()
{
    return testing::AddGlobalTestEnvironment(new early_binding_environment<Bindings>);
}

} // namespace run_bindings

#endif
