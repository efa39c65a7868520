#pragma once

#include "Events.h"
#include "Types.h"

#include <QDateTime>

#include <string>

// The text in UTF-8, as a terminal or a file outside the program takes it.
std::string ToUtf8(const String& text);

// The text with every character that would act on a terminal instead of
// showing (control characters, format characters such as direction
// overrides, line and paragraph separators) written as an escape: "\n",
// "\r", "\t", "\x1b", "\u202e". For text that comes from outside the
// program (a folder name, a file's content) printed on one line.
String EscapedControls(const String& text);

// Decimal text of a number, as the program prints channel numbers.
String IntToStr(long long value);
// Upper-case hexadecimal with at least `digits` digits, zero-padded.
String IntToHex(unsigned long long value, int digits);

using TDateTime = QDateTime;
TDateTime Now();
// The local date and time as a reader anywhere takes it: "2026-12-15 08:40".
String DateTimeToStr(const TDateTime& when);

// Bytes held in memory, read from the start: the 8-bit text that a string
// list or a rich edit loads. Strings go in as code page 1252.
class TStringStream {
public:
    explicit TStringStream(const String& text);
    const QByteArray& Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

// A list of strings that tells its owner when it changes.
class TStrings : public QObject {
    Q_OBJECT

public:
    TStrings() = default;
    ~TStrings() override = default;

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
    // Replaces the lines with the stream's text, split at line breaks.
    virtual void LoadFromStream(const TStringStream& stream);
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
