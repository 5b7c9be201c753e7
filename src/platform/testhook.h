#pragma once
// Where the platform layer keeps a hook that tests set (the set...ForTests
// functions): one object per hook, made on first use and empty until a test
// sets it, whatever order the program's static objects are made in.
//
//     struct StartHookSlot { using Hook = StartHook; };  // in the owner's anonymous namespace
//     void setStartHookForTests(StartHook h) { detail::testHook<StartHookSlot>() = std::move(h); }
//     if (const StartHook& hook = detail::testHook<StartHookSlot>()) ...
//
// The slot names the hook and gives its type: two hooks of one type stay
// two. In a unity build its name must be unique within its library.

namespace plat::detail {

template <class Slot>
typename Slot::Hook& testHook()
{
    static typename Slot::Hook hook;
    return hook;
}

}  // namespace plat::detail
