#pragma once

#include "Events.h"
#include "Types.h"

// A list of strings that tells its owner when it changes.
class TStrings : public QObject {
    Q_OBJECT

public:
    TStrings() = default;

    int Count() const { return FLines.size(); }
    String Strings(int index) const;
    void Put(int index, const String& value);
    int Add(const String& value);
    void Insert(int index, const String& value);
    void Delete(int index);
    void Clear();
    int IndexOf(const String& value) const { return FLines.indexOf(value); }
    void Assign(const TStrings* source);
    // Lines joined with CR LF, as the text of a memo is.
    String Text() const;
    void SetText(const QStringList& lines);
    const QStringList& List() const { return FLines; }

    TNotifyEvent OnChange;

private:
    void Changed();
    void CheckIndex(int index, int limit) const;

    QStringList FLines;
};

class TStringList : public TStrings {
    Q_OBJECT

public:
    TStringList() = default;
};
