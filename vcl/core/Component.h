#pragma once

#include "Types.h"

#include <QList>
#include <QPointer>

// The base of everything a layout can hold. The owner is the QObject parent:
// freeing the owner frees what it owns. Name is the object name, and
// ClassName is the meta-object's, so a descendant never matches its base.
class TComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    Q_INVOKABLE explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    String Name() const { return objectName(); }
    virtual void SetName(const String& value);
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    String ClassName() const { return QString::fromLatin1(metaObject()->className()); }

    bool IsLoading() const { return FComponentState & csLoading; }
    bool IsDesigning() const { return FComponentState & csDesigning; }
    bool IsDestroying() const { return FComponentState & csDestroying; }
    // There is no form designer; tests reach the designer branches through this.
    void SetDesigning(bool value);
    void SetLoading(bool value);

    int ComponentCount() const { return FComponents.size(); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    // Case-insensitive, as component names are.
    TComponent* FindComponent(const String& name) const;

    // Called once a layout has been read completely and references resolved.
    virtual void Loaded();

protected:
    // Frees every owned component, newest first. Destructors of windowed
    // classes call it while their own part is still alive.
    void DestroyComponents();
    void BeginDestroy() { FComponentState |= csDestroying; }

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* FOwner = nullptr;
    QList<TComponent*> FComponents;
    unsigned FComponentState = 0;
    int FTag = 0;
};

// A reference to a component that becomes empty when the component is freed.
template <typename T> using TComponentRef = QPointer<T>;

// Whether a component is of exactly this class: descendants do not count,
// as the program's relatives find each other by class name.
template <typename T> bool IsExactly(const TObject* object) {
    return object && String(object->metaObject()->className()) == T::staticMetaObject.className();
}

// A checked downcast by class, for the few places the program relies on
// one. Nothing, like anything of the wrong class, is an invalid cast.
template <typename T> T* As(QObject* object) {
    T* result = qobject_cast<T*>(object);
    if (!result)
        throw EInvalidCast();
    return result;
}
