#pragma once
// The coroutine library types under names of our own. Standard libraries that predate C++20's
// <coroutine> (libc++ 13, the browser build's) carry the same types in <experimental/coroutine>,
// and the compiler accepts those with a deprecation warning the browser build turns off.
#if __has_include(<coroutine>)
#include <coroutine>
namespace lf::port {
template <class Promise = void>
using CoroutineHandle = std::coroutine_handle<Promise>;
using SuspendAlways = std::suspend_always;
using SuspendNever = std::suspend_never;
}  // namespace lf::port
#else
#include <experimental/coroutine>
namespace lf::port {
template <class Promise = void>
using CoroutineHandle = std::experimental::coroutine_handle<Promise>;
using SuspendAlways = std::experimental::suspend_always;
using SuspendNever = std::experimental::suspend_never;
}  // namespace lf::port
#endif
