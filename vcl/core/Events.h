#pragma once

// Events are method pointers: an object and a routine, called only when
// assigned. A layout binds them to a form's published handlers by name.

#include "Types.h"

#include <QMetaType>
#include <functional>

template <typename Signature> class TMethod;

template <typename R, typename... Args> class TMethod<R(Args...)> {
public:
    TMethod() = default;

    template <typename C>
    TMethod(C* object, R (C::*routine)(Args...))
        : FData(object),
          FCode([object, routine](Args... args) { return (object->*routine)(args...); }),
          FId(NextId()) {}

    TMethod(QObject* data, std::function<R(Args...)> code)
        : FData(data), FCode(std::move(code)), FId(NextId()) {}

    // Copies of one assignment are equal; separate assignments are not.
    bool operator==(const TMethod& other) const { return FId == other.FId; }

    explicit operator bool() const { return static_cast<bool>(FCode); }
    QObject* Data() const { return FData; }

    R operator()(Args... args) const { return FCode(args...); }

private:
    static uint64_t NextId() {
        static uint64_t counter = 0;
        return ++counter;
    }

    QObject* FData = nullptr;
    std::function<R(Args...)> FCode;
    uint64_t FId = 0;
};

using TNotifyEvent = TMethod<void(TObject*)>;
using TIdleEvent = TMethod<void(TObject*, bool&)>;
using TCloseEvent = TMethod<void(TObject*, TCloseAction&)>;

Q_DECLARE_METATYPE(TNotifyEvent)
