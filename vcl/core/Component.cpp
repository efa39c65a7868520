/*
 * Ties each component to its owner from construction to destruction. The constructor enters it in
 * the owner's list, which SetName searches through FindComponent to refuse a name already taken
 * there. Destruction frees the owned components first, then leaves the owner's list.
 */
#include "Component.h"

TComponent::TComponent(TComponent* AOwner) : QObject(AOwner), FOwner(AOwner) {
    if (FOwner)
        FOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    BeginDestroy();
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::SetName(const String& value) {
    if (value == Name())
        return;
    if (!value.isEmpty() && !IsValidIdent(value))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(value));
    if (FOwner && !value.isEmpty()) {
        TComponent* other = FOwner->FindComponent(value);
        // The search ignores case, so renaming Edit1 to EDIT1 finds the component itself, which is
        // no clash.
        if (other && other != this)
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(value));
    }
    setObjectName(value);
}

void TComponent::SetDesigning(bool value) {
    if (value)
        FComponentState |= csDesigning;
    else
        FComponentState &= ~csDesigning;
}

void TComponent::SetLoading(bool value) {
    if (value)
        FComponentState |= csLoading;
    else
        FComponentState &= ~csLoading;
}

TComponent* TComponent::FindComponent(const String& name) const {
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : FComponents) {
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

void TComponent::Loaded() {
    SetLoading(false);
}

void TComponent::DestroyComponents() {
    while (!FComponents.isEmpty()) {
        TComponent* last = FComponents.takeLast();
        // With no owner, its destructor skips RemoveComponent. The list is read afresh each round,
        // since that destructor may free siblings.
        last->FOwner = nullptr;
        delete last;
    }
}

void TComponent::InsertComponent(TComponent* component) {
    FComponents.append(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    FComponents.removeOne(component);
}
