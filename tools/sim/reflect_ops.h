// reflect_ops.h — turning a member function and its JSON arguments into a
// call. Trailing arguments may be left out when defaults are registered
// (member pointers forget C++ default arguments, so the console keeps them).
#pragma once
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

#include "console.h"
#include "json_io.h"

namespace koren::sim {

// Wraps a C++ function as a Caller that takes a Game and JSON arguments and answers with JSON. The
// wrapper first brings the argument list to the function's full length, then converts each entry
// by its declared parameter type, makes the call and turns the result back into JSON. Conversion
// needs the Game because a reference parameter may name an element of one of its lists by index.
struct BadArgs : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Arguments that are references to a crew unit, hauler or object are given
// as their index in the model's list; a record is also accepted as a copy.
template <class T>
struct Arg {
    // Decaying lets a parameter such as const std::string& be read as a plain value; that
    // temporary lives until the call returns.
    static std::decay_t<T> get(Game&, const json& j) { return j.get<std::decay_t<T>>(); }
};
// An index yields the element itself, so the call changes the model; with 3 elements, 0 to 2 are
// accepted. A record is parsed into a per-thread temporary instead: changes to it do not reach the
// list, and the next record of that type on the thread overwrites it.
#define KOREN_REF_ARG(Type, list)                                                         \
    template <>                                                                           \
    struct Arg<Type&> {                                                                   \
        static Type& get(Game& g, const json& j) {                                        \
            if (j.is_number_integer()) {                                                  \
                auto i = j.get<long long>();                                              \
                if (i < 0 || i >= static_cast<long long>(g.list.size()))                  \
                    throw BadArgs("index out of range for " #list);                       \
                return g.list[static_cast<size_t>(i)];                                    \
            }                                                                             \
            thread_local Type tmp;                                                        \
            tmp = j.get<Type>();                                                          \
            return tmp;                                                                   \
        }                                                                                 \
    };                                                                                    \
    template <>                                                                           \
    struct Arg<const Type&> {                                                             \
        static const Type& get(Game& g, const json& j) { return Arg<Type&>::get(g, j); } \
    };
KOREN_REF_ARG(CrewUnit, crew)
KOREN_REF_ARG(Hauler, haulers)
KOREN_REF_ARG(Obj, objs)
#undef KOREN_REF_ARG

template <class R>
json out(R&& r) {
    return json(std::forward<R>(r));
}

// Defaults line up with the last parameters. With arity 3 and two defaults, first_default is 1:
// [7] takes both defaults, while an empty list throws. Null args count as an empty list.
inline std::vector<json> fill_args(const json& args, size_t arity, const std::vector<json>& defaults) {
    if (!args.is_null() && !args.is_array()) throw BadArgs("args must be a list");
    std::vector<json> a = args.is_array() ? args.get<std::vector<json>>() : std::vector<json>{};
    if (a.size() > arity) throw BadArgs("too many arguments");
    size_t first_default = arity - defaults.size();
    if (a.size() < first_default) throw BadArgs("missing arguments");
    for (size_t i = a.size(); i < arity; ++i) a.push_back(defaults[i - first_default]);
    return a;
}

template <class R, class Tuple>
struct Call;
template <class R, class... A>
struct Call<R, std::tuple<A...>> {
    template <class F, size_t... I>
    static json run(Game& g, F&& fn, const std::vector<json>& a, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            // A is passed undecayed, so that Type& selects the list lookup and a by-value Type the
            // plain conversion.
            fn(Arg<A>::get(g, a[I])...);
            return nullptr;
        } else {
            return out(fn(Arg<A>::get(g, a[I])...));
        }
    }
};

// The closure keeps its own copy of the defaults, and arguments are checked on each call, not at
// registration.
template <class R, class... A>
Caller op(R (Game::*f)(A...), std::vector<json> defaults = {}) {
    return [f, defaults](Game& g, const json& args) {
        auto a = fill_args(args, sizeof...(A), defaults);
        // decltype(auto) keeps a returned reference a reference, so no copy is made before out()
        // reads it.
        auto fn = [&](auto&&... x) -> decltype(auto) { return (g.*f)(std::forward<decltype(x)>(x)...); };
        return Call<R, std::tuple<A...>>::run(g, fn, a, std::index_sequence_for<A...>{});
    };
}
// Const member functions have a distinct pointer type that the overload above cannot match.
template <class R, class... A>
Caller op(R (Game::*f)(A...) const, std::vector<json> defaults = {}) {
    return [f, defaults](Game& g, const json& args) {
        auto a = fill_args(args, sizeof...(A), defaults);
        auto fn = [&](auto&&... x) -> decltype(auto) { return (g.*f)(std::forward<decltype(x)>(x)...); };
        return Call<R, std::tuple<A...>>::run(g, fn, a, std::index_sequence_for<A...>{});
    };
}
// For free or static functions the Game serves only to resolve arguments; f does not receive it
// implicitly.
template <class R, class... A>
Caller op(R (*f)(A...), std::vector<json> defaults = {}) {
    return [f, defaults](Game& g, const json& args) {
        auto a = fill_args(args, sizeof...(A), defaults);
        auto fn = [&](auto&&... x) -> decltype(auto) { return f(std::forward<decltype(x)>(x)...); };
        return Call<R, std::tuple<A...>>::run(g, fn, a, std::index_sequence_for<A...>{});
    };
}

}  // namespace koren::sim
