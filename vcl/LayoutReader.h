#pragma once

// Stored layouts: text in the classic "object Name: TClass ... end" shape.
// The reader creates components by registered class name, sets published
// properties by name, keeps csLoading set while reading, resolves
// references once everything is read, binds events to the root's published
// handlers by name, and then calls Loaded. Every error names the line and
// the cause.

#include "vcl/core/Component.h"
#include "vcl/core/Events.h"

#include <type_traits>

#include <QMetaMethod>
#include <QVariant>
#include <functional>

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

void RegisterClass(const QMetaObject& meta, TComponentFactory factory);

template <typename T> void RegisterClass() {
    RegisterClass(T::staticMetaObject,
                  [](TComponent* owner) -> TComponent* { return new T(owner); });
}

// Makes an event value that calls the root's handler; answers an invalid
// variant when the handler's parameters do not fit the event.
using TEventBinder = std::function<QVariant(QObject* root, const QMetaMethod& handler)>;
void RegisterEventType(QMetaType type, TEventBinder binder);

// The binder for an event type TMethod<R(Args...)>: the handler must take
// exactly those parameters (a reference parameter reaches the caller's
// variable) and return R.
template <typename Event> struct TEventBinding;

template <typename R, typename... Args> struct TEventBinding<TMethod<R(Args...)>> {
    static QVariant Bind(QObject* root, const QMetaMethod& handler) {
        const QMetaType expected[] = {QMetaType::fromType<std::remove_cvref_t<Args>>()...};
        if (handler.parameterCount() != int(sizeof...(Args)) ||
            handler.returnMetaType() != QMetaType::fromType<R>())
            return {};
        for (int i = 0; i < int(sizeof...(Args)); ++i)
            if (handler.parameterMetaType(i) != expected[i])
                return {};
        const int index = handler.methodIndex();
        TMethod<R(Args...)> event(root, [root, index](Args... args) -> R {
            if constexpr (std::is_void_v<R>) {
                void* call[] = {nullptr, const_cast<void*>(static_cast<const void*>(&args))...};
                QMetaObject::metacall(root, QMetaObject::InvokeMetaMethod, index, call);
            } else {
                R result{};
                void* call[] = {&result, const_cast<void*>(static_cast<const void*>(&args))...};
                QMetaObject::metacall(root, QMetaObject::InvokeMetaMethod, index, call);
                return result;
            }
        });
        return QVariant::fromValue(event);
    }
};

template <typename Event> void RegisterEventType() {
    RegisterEventType(QMetaType::fromType<Event>(), &TEventBinding<Event>::Bind);
}

// The layout of a form class, as an embedded resource path.
void RegisterLayout(const String& className, const String& resourcePath);

// Reads the layout registered for the form's class into it; a form class
// without a layout is left as it is.
void ReadFormLayout(TComponent* root);

// Reads layout text into an existing root component whose class the text's
// first object must name.
void ReadComponentFromText(TComponent* root, const QByteArray& text);
