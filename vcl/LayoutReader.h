#pragma once

// Stored layouts: text in the classic "object Name: TClass ... end" shape.
// The reader creates components by registered class name, sets published
// properties by name, keeps csLoading set while reading, resolves
// references once everything is read, binds events to the root's published
// handlers by name, and then calls Loaded. Every error names the line and
// the cause.

#include "Component.h"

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

// The layout of a form class, as an embedded resource path.
void RegisterLayout(const String& className, const String& resourcePath);

// Reads the layout registered for the form's class into it; a form class
// without a layout is left as it is.
void ReadFormLayout(TComponent* root);

// Reads layout text into an existing root component whose class the text's
// first object must name.
void ReadComponentFromText(TComponent* root, const QByteArray& text);
