/*
 * Builds a component tree from a textual layout. The Lexer cuts the text into tokens, and the
 * Reader walks them by recursive descent with one token of lookahead, creating components through
 * registered factories and writing their properties through Qt's meta-object system. References
 * between components wait until the whole tree exists, and only then is Loaded called on the
 * components. Classes, event types and layouts come from three global tables, which have to be
 * filled before a layout that needs them is read. A layout error is thrown as EReadError with the
 * line it concerns.
 */
#include "LayoutReader.h"

#include "Controls.h"
#include "Menus.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

#include <QFile>
#include <QHash>
#include <QMetaProperty>

namespace {

// The table is built on the first call, so a registration made from a static initialiser in
// another source file works whatever order the files are initialised in. The two tables below
// follow the same pattern.
QHash<QString, TComponentFactory>& Classes() {
    static QHash<QString, TComponentFactory> classes;
    return classes;
}

// Keyed by meta-type id, which is how WriteValue recognises that a property holds an event and how
// WriteEvent picks its binder.
QHash<int, TEventBinder>& EventTypes() {
    static QHash<int, TEventBinder> types;
    return types;
}

QHash<QString, QString>& Layouts() {
    static QHash<QString, QString> layouts;
    return layouts;
}

// Handlers take the sender and nothing else; the call goes straight through
// the meta-object, so the check of the parameter types is made once, here.
QVariant BindNotifyEvent(QObject* root, const QMetaMethod& handler) {
    // The parameter has to be exactly QObject*, because the call below passes a raw pointer that
    // nothing converts. The invalid QVariant makes WriteEvent report that the handler does not
    // fit.
    if (handler.parameterCount() != 1 ||
        handler.parameterMetaType(0) != QMetaType::fromType<QObject*>())
        return {};
    const int index = handler.methodIndex();
    TNotifyEvent event(root, [root, index](TObject* sender) {
        // The meta-call convention keeps slot 0 for the return value, null here because it is
        // dropped, and the arguments follow as pointers to their values.
        void* args[] = {nullptr, &sender};
        QMetaObject::metacall(root, QMetaObject::InvokeMetaMethod, index, args);
    });
    return QVariant::fromValue(event);
}

// Runs its body once, on the first read. ReadComponentFromText calls it before it makes a Reader,
// so menus and notify events can be read without the program registering them.
void RegisterBuiltIns() {
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterEventType(QMetaType::fromType<TNotifyEvent>(), BindNotifyEvent);
    RegisterClass<TMainMenu>();
    RegisterClass<TMenuItem>();
}

enum class Tok { End, Ident, Int, Float, String, Symbol };

// The kind decides which value field counts: integer for Int, real for Float, symbol for Symbol.
// For a String, text holds the decoded characters without quotes; for the others it is the
// spelling in the layout.
struct Token {
    Tok kind = Tok::End;
    QString text;
    qint64 integer = 0;
    double real = 0;
    char symbol = 0;
    int line = 0;
};

class Lexer {
public:
    explicit Lexer(const QByteArray& text) : FText(QString::fromUtf8(text)) {}

    Token Next() {
        SkipSpace();
        Token t;
        // Taken after the white space is skipped, so an error names the line the token starts on
        // and not the one before it ended on.
        t.line = FLine;
        // At the end of the text this returns an End token, and does so again on every further
        // call, so the Reader may look ahead freely.
        if (FPos >= FText.size())
            return t;
        const QChar c = FText[FPos];
        if (c.isLetter() || c == u'_')
            return Ident(t);
        // A sign belongs to a number only when a digit or $ follows directly: -5 is one Int token.
        // A + before a space or a quote stays a Symbol, which ReadString needs to join strings.
        const bool signedNumber = (c == u'-' || c == u'+') && FPos + 1 < FText.size() &&
                                  (FText[FPos + 1].isDigit() || FText[FPos + 1] == u'$');
        if (c.isDigit() || c == u'$' || signedNumber)
            return Number(t);
        if (c == u'\'' || c == u'#')
            return Str(t);
        t.kind = Tok::Symbol;
        // A character beyond ASCII becomes '?' here, since symbol is a plain char; text keeps the
        // real one.
        t.symbol = char(c.unicode() < 128 ? c.unicode() : '?');
        t.text = c;
        ++FPos;
        return t;
    }

    // Throws and never returns, so value-returning callers may end with it and need no return
    // statement after it.
    [[noreturn]] void Fail(int line, const QString& cause) const {
        throw EReadError(QStringLiteral("Layout line %1: %2").arg(line).arg(cause));
    }

private:
    void SkipSpace() {
        while (FPos < FText.size() && FText[FPos].isSpace()) {
            if (FText[FPos] == u'\n')
                ++FLine;
            ++FPos;
        }
    }

    Token Ident(Token t) {
        const int start = FPos;
        while (FPos < FText.size() && (FText[FPos].isLetterOrNumber() || FText[FPos] == u'_'))
            ++FPos;
        t.kind = Tok::Ident;
        t.text = FText.mid(start, FPos - start);
        return t;
    }

    Token Number(Token t) {
        const int start = FPos;
        bool hex = false;
        if (FText[FPos] == u'-' || FText[FPos] == u'+')
            ++FPos;
        if (FPos < FText.size() && FText[FPos] == u'$') {
            hex = true;
            ++FPos;
        }
        // Takes in letters as well as digits, for hex digits and exponents. It also makes 12abc
        // one token that is refused as a number, instead of 12 followed by an identifier.
        while (FPos < FText.size() && (FText[FPos].isLetterOrNumber() || FText[FPos] == u'.'))
            ++FPos;
        QString text = FText.mid(start, FPos - start);
        t.text = text;
        bool ok = false;
        // Hex is tested first because its digits may include E, which the next branch would take
        // for an exponent: $1E is 30. The sign comes off before the conversion and is applied
        // after it, so -$10 turns into 10, reads as 16 and ends as -16.
        if (hex) {
            const bool negative = text.startsWith(u'-');
            text.remove(u'$').remove(u'-').remove(u'+');
            t.integer = text.toLongLong(&ok, 16);
            if (negative)
                t.integer = -t.integer;
            t.kind = Tok::Int;
        } else if (text.contains(u'.') || text.contains(u'e') || text.contains(u'E')) {
            t.real = text.toDouble(&ok);
            t.kind = Tok::Float;
        } else {
            t.integer = text.toLongLong(&ok, 10);
            t.kind = Tok::Int;
        }
        // Integers are parsed in 64 bits and then held to the range of int, so that ReadInteger
        // can narrow them without loss. $FFFFFFFF is 4294967295, above INT_MAX, and is therefore
        // refused.
        if (!ok || (t.kind == Tok::Int && (t.integer > INT_MAX || t.integer < INT_MIN)))
            Fail(t.line, QStringLiteral("invalid number '%1'").arg(t.text));
        return t;
    }

    // A string is quoted parts and #code characters run together.
    Token Str(Token t) {
        // The parts must touch, as white space ends the token. For example 'It''s'#13'ok' gives
        // It's, a carriage return and ok: the doubled quote yields one quote, #13 yields the
        // character with code 13, and the last part is appended.
        t.kind = Tok::String;
        while (FPos < FText.size() && (FText[FPos] == u'\'' || FText[FPos] == u'#')) {
            if (FText[FPos] == u'#') {
                ++FPos;
                const int start = FPos;
                while (FPos < FText.size() && FText[FPos].isDigit())
                    ++FPos;
                bool ok = false;
                const int code = FText.mid(start, FPos - start).toInt(&ok);
                // The code is decimal and must fit one 16-bit QChar. A # without digits fails too,
                // since an empty text does not convert.
                if (!ok || code < 0 || code > 0xFFFF)
                    Fail(FLine, QStringLiteral("invalid character code"));
                t.text += QChar(char16_t(code));
                continue;
            }
            ++FPos;
            for (;;) {
                // A quoted part must close on its own line; longer strings are split and joined
                // with +. Without this check a forgotten quote would swallow the lines that
                // follow.
                if (FPos >= FText.size() || FText[FPos] == u'\n')
                    Fail(t.line, QStringLiteral("unterminated string"));
                if (FText[FPos] == u'\'') {
                    // A doubled quote has to be looked for before the closing one, or 'It''s'
                    // would end after It.
                    if (FPos + 1 < FText.size() && FText[FPos + 1] == u'\'') {
                        t.text += u'\'';
                        FPos += 2;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                t.text += FText[FPos++];
            }
        }
        return t;
    }

    QString FText;
    int FPos = 0;
    int FLine = 1;
};

// A reference to another component, kept until all of them exist. A form's Menu = MainMenu1 needs
// this: properties come before nested objects, so the menu is not created yet when the line is
// read. The line number is kept for errors found later.
struct Fixup {
    QObject* object;
    QMetaProperty property;
    QString name;
    int line;
};

class Reader {
public:
    // Loads the first token, because the parsing methods expect FTok to hold the next unread one.
    // A malformed first token therefore already throws here.
    Reader(TComponent* root, const QByteArray& text) : FRoot(root), FLex(text) { Advance(); }

    void Read() {
        ReadObject(nullptr, 0);
        if (FTok.kind != Tok::End)
            Fail(QStringLiteral("text after the final 'end'"));
        // References are filled in before any Loaded call, so a component finds its links in place
        // there. Loaded then runs in layout order, a parent before its children.
        ResolveFixups();
        for (TComponent* c : FLoaded)
            c->Loaded();
    }

private:
    void Advance() { FTok = FLex.Next(); }
    // Blames the line of the token now being looked at. Code that has already read past the faulty
    // spot calls FLex.Fail with a line it saved earlier.
    [[noreturn]] void Fail(const QString& cause) const { FLex.Fail(FTok.line, cause); }

    // Keywords match in any case, while class, property and enumeration names must match exactly.
    bool IsIdent(const char* word) const {
        return FTok.kind == Tok::Ident &&
               FTok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    QString ExpectIdent(const char* what) {
        if (FTok.kind != Tok::Ident)
            Fail(QStringLiteral("%1 expected").arg(QLatin1String(what)));
        QString text = FTok.text;
        Advance();
        return text;
    }

    void ExpectSymbol(char symbol) {
        if (FTok.kind != Tok::Symbol || FTok.symbol != symbol)
            Fail(QStringLiteral("'%1' expected").arg(QChar(symbol)));
        Advance();
    }

    // Reads one object: its header, its properties, its nested objects and the closing end. The
    // order is fixed, so a property after a nested object fails with "'end' expected". Without a
    // parent the object is the root.
    void ReadObject(TComponent* parent, int depth) {
        // The root is at depth 0, so objects down to depth 64 are read. The limit keeps a deeply
        // nested text from exhausting the stack.
        if (depth > 64)
            Fail(QStringLiteral("objects nested too deeply"));
        if (!IsIdent("object"))
            Fail(QStringLiteral("'object' expected"));
        const int line = FTok.line;
        Advance();
        const QString name = ExpectIdent("component name");
        ExpectSymbol(':');
        const QString className = ExpectIdent("class name");
        // The root was made by the caller and is only filled in; just the objects below it are
        // created here.
        TComponent* component = parent ? Create(className, name, line) : FRoot;
        if (!parent) {
            // The class in the header has to be the root's own, as the properties and handlers
            // that follow are looked up in it.
            if (className != FRoot->ClassName())
                FLex.Fail(line, QStringLiteral("the layout is of class %1, not %2")
                                    .arg(className, FRoot->ClassName()));
            SetName(component, UniqueRootName(name), line);
        }
        // Marked as loading before it gets a parent and properties, and listed so that Read calls
        // its Loaded once the tree is complete.
        component->SetLoading(true);
        FLoaded.append(component);
        if (parent)
            Place(component, parent, line);
        // End stops the loop as well, so that a cut-off text is reported as a missing 'end' for
        // this object.
        while (FTok.kind != Tok::End && !IsIdent("end") && !IsIdent("object"))
            ReadProperty(component);
        while (IsIdent("object"))
            ReadObject(component, depth + 1);
        if (!IsIdent("end"))
            Fail(QStringLiteral("'end' expected for %1").arg(name));
        Advance();
    }

    // A second form of the same class beside the first gets a numbered name.
    QString UniqueRootName(const QString& name) const {
        TComponent* owner = FRoot->Owner();
        // The name stays as it is if there is no owner, if it is free, or if the root itself
        // already has it. Otherwise Form1 becomes Form1_1, or Form1_2 when that is taken as well,
        // and so on.
        if (!owner || !owner->FindComponent(name) || owner->FindComponent(name) == FRoot)
            return name;
        for (int i = 1;; ++i) {
            const QString candidate = QStringLiteral("%1_%2").arg(name).arg(i);
            if (!owner->FindComponent(candidate))
                return candidate;
        }
    }

    TComponent* Create(const QString& className, const QString& name, int line) {
        auto it = Classes().constFind(className);
        if (it == Classes().constEnd())
            FLex.Fail(line, QStringLiteral("class %1 not found").arg(className));
        TComponent* component = nullptr;
        try {
            // The factory is handed the root and not the parent in the layout. Place sets the
            // visual parent separately.
            component = (*it)(FRoot);
        } catch (const Exception& e) {
            FLex.Fail(line, e.Message());
        }
        SetName(component, name, line);
        // The root's published field of that name now refers to it.
        const int index = FRoot->metaObject()->indexOfProperty(name.toLatin1().constData());
        // A root without a property of that name is left alone, as is one whose property is not an
        // object pointer. If there is such a property, the component has to be of its class, or
        // WriteReference fails the read.
        if (index >= 0) {
            const QMetaProperty field = FRoot->metaObject()->property(index);
            if (field.metaType().flags() & QMetaType::PointerToQObject)
                WriteReference(FRoot, field, component, line);
        }
        return component;
    }

    void SetName(TComponent* component, const QString& name, int line) {
        try {
            component->SetName(name);
        } catch (const Exception& e) {
            FLex.Fail(line, e.Message());
        }
    }

    // Puts a control into its window parent, and a menu item into a main menu or another item. A
    // component that is neither gets no place, whatever object it is nested in.
    void Place(TComponent* component, TComponent* parent, int line) {
        auto* control = qobject_cast<TControl*>(component);
        auto* item = qobject_cast<TMenuItem*>(component);
        if (control) {
            auto* winParent = qobject_cast<TWinControl*>(parent);
            if (!winParent)
                FLex.Fail(line, QStringLiteral("%1 cannot hold the control %2")
                                    .arg(parent->Name(), component->Name()));
            control->SetParent(winParent);
        } else if (item) {
            if (auto* menu = qobject_cast<TMainMenu*>(parent))
                menu->Items()->Add(item);
            else if (auto* parentItem = qobject_cast<TMenuItem*>(parent))
                parentItem->Add(item);
            else
                FLex.Fail(line,
                          QStringLiteral("menu item %1 outside a menu").arg(component->Name()));
        }
    }

    void ReadProperty(TComponent* component) {
        const int line = FTok.line;
        QStringList path{ExpectIdent("property name")};
        while (FTok.kind == Tok::Symbol && FTok.symbol == '.') {
            Advance();
            path.append(ExpectIdent("property name"));
        }
        ExpectSymbol('=');
        QObject* object = component;
        // Follows the path to the object that holds the last part. For Constraints.MinWidth = 320
        // the loop runs once and reads the Constraints object from the form; MinWidth is then
        // written on that object.
        for (int i = 0; i + 1 < path.size(); ++i) {
            const QMetaProperty p = FindProperty(object, path[i], line);
            // The pointer is null both when the property holds no object and when it holds a null
            // one, and either way the path cannot go on.
            object = p.read(object).value<QObject*>();
            if (!object)
                FLex.Fail(line, QStringLiteral("property %1 has no parts").arg(path[i]));
        }
        const QString last = path.last();
        // Strings is not looked up as a property: on a TStrings it stands for the whole list in
        // parentheses. Whether the lines are translated depends on the first name of the path, so
        // Lines.Strings and Items.Strings are.
        if (auto* strings = qobject_cast<TStrings*>(object);
            strings && last == QLatin1String("Strings")) {
            QStringList lines = ReadStringList();
            if (IsText(path.first()))
                for (QString& text : lines)
                    text = Translated(text);
            strings->SetText(lines);
            return;
        }
        // Tells WriteValue to translate a string value. Only a property directly on the component
        // qualifies; a Caption reached through a path of two or more names is written as it
        // stands.
        FWritingText = path.size() == 1 && IsText(last);
        WriteValue(object, FindProperty(object, last, line), line);
        FWritingText = false;
    }

    // The properties whose strings a user reads. The list is kept in step
    // with tools/layout_texts.py, which hands the same strings to the
    // translators; the translation test compares the two.
    static bool IsText(const QString& property) {
        static const QStringList texts = {QStringLiteral("Caption"), QStringLiteral("Title"),
                                          QStringLiteral("Hint"),    QStringLiteral("CallHow"),
                                          QStringLiteral("Lines"),   QStringLiteral("Items")};
        return texts.contains(property);
    }

    // A layout's texts are translated in the context of the class it lays
    // out.
    QString Translated(const QString& english) const {
        if (english.isEmpty())
            return english;
        const QByteArray context = FRoot->metaObject()->className();
        return QString::fromUtf8(Tr(context.constData(), english.toUtf8().constData()));
    }

    QMetaProperty FindProperty(QObject* object, const QString& name, int line) {
        const int index = object->metaObject()->indexOfProperty(name.toLatin1().constData());
        // Every QObject has objectName, so the lookup would find it. Refusing it leaves the
        // object's header as the one place where a layout names a component, which goes through
        // SetName.
        if (index < 0 || name == QLatin1String("objectName"))
            FLex.Fail(line, QStringLiteral("property %1 does not exist in %2")
                                .arg(name, QString::fromLatin1(object->metaObject()->className())));
        return object->metaObject()->property(index);
    }

    QStringList ReadStringList() {
        ExpectSymbol('(');
        QStringList lines;
        // Lines follow each other without a separator, and + joins pieces into one line: ('a' 'b'
        // + 'c') gives the two lines a and bc. An empty pair of parentheses gives an empty list.
        while (FTok.kind == Tok::String) {
            lines.append(ReadString());
        }
        ExpectSymbol(')');
        return lines;
    }

    // Strings may continue over lines with '+'.
    QString ReadString() {
        if (FTok.kind != Tok::String)
            Fail(QStringLiteral("string expected"));
        QString text = FTok.text;
        Advance();
        while (FTok.kind == Tok::Symbol && FTok.symbol == '+') {
            Advance();
            if (FTok.kind != Tok::String)
                Fail(QStringLiteral("string expected after '+'"));
            text += FTok.text;
            Advance();
        }
        return text;
    }

    // The property's declared type decides which tokens are accepted, not the look of the value. A
    // branch that leaves written false ends in the "invalid value" error below. To support a
    // further type, add a branch before the last else.
    void WriteValue(QObject* object, const QMetaProperty& p, int line) {
        if (!p.isWritable())
            FLex.Fail(line,
                      QStringLiteral("property %1 is read-only").arg(QLatin1String(p.name())));
        const QMetaType type = p.metaType();
        bool written = false;
        if (p.isEnumType()) {
            written = WriteEnum(object, p, line);
        } else if (type == QMetaType::fromType<bool>()) {
            const QString v = ExpectIdent("True or False");
            if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0 &&
                v.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
                FLex.Fail(
                    line,
                    QStringLiteral("invalid value %1 for %2").arg(v, QLatin1String(p.name())));
            written = Write(object, p,
                            QVariant(v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0));
        } else if (type == QMetaType::fromType<int>()) {
            written = Write(object, p, QVariant(ReadInteger(p, line)));
        } else if (type == QMetaType::fromType<double>() || type == QMetaType::fromType<float>()) {
            double v = 0;
            // A whole number is accepted for a floating-point property, so 3 is stored as 3.0. For
            // a float property, the double is converted when it is written.
            if (FTok.kind == Tok::Int)
                v = double(FTok.integer);
            else if (FTok.kind == Tok::Float)
                v = FTok.real;
            else
                Fail(QStringLiteral("number expected for %1").arg(QLatin1String(p.name())));
            Advance();
            written = Write(object, p, QVariant(v));
        } else if (type == QMetaType::fromType<QString>()) {
            const QString text = ReadString();
            written = Write(object, p, QVariant(FWritingText ? Translated(text) : text));
        } else if (EventTypes().contains(type.id())) {
            written = WriteEvent(object, p, line);
        } else if (type.flags() & QMetaType::PointerToQObject) {
            // Only the name is taken now. written is set to true because the real write, and its
            // checks, happen in ResolveFixups.
            FFixups.append({object, p, ExpectIdent("component name"), line});
            written = true;
        } else {
            FLex.Fail(line,
                      QStringLiteral("property %1 cannot be stored").arg(QLatin1String(p.name())));
        }
        if (!written)
            FLex.Fail(line, QStringLiteral("invalid value for %1").arg(QLatin1String(p.name())));
    }

    int ReadInteger(const QMetaProperty& p, int line) {
        if (FTok.kind == Tok::Int) {
            const int v = int(FTok.integer);
            Advance();
            return v;
        }
        if (FTok.kind == Tok::Ident) {
            int v = 0;
            // An int property also takes a named constant, provided IdentToInt knows the name.
            if (!IdentToInt(FTok.text, v))
                FLex.Fail(line, QStringLiteral("invalid value %1 for %2")
                                    .arg(FTok.text, QLatin1String(p.name())));
            Advance();
            return v;
        }
        Fail(QStringLiteral("integer expected for %1").arg(QLatin1String(p.name())));
    }

    bool WriteEnum(QObject* object, const QMetaProperty& p, int line) {
        const QMetaEnum e = p.enumerator();
        int value = 0;
        // A flags property is written as a set in brackets, and the bits of its keys are combined:
        // two keys worth 1 and 4 give 5, and [] gives 0. The loop also accepts a comma after the
        // last key.
        if (p.isFlagType()) {
            ExpectSymbol('[');
            QStringList keys;
            while (FTok.kind == Tok::Ident) {
                keys.append(FTok.text);
                Advance();
                if (FTok.kind == Tok::Symbol && FTok.symbol == ',')
                    Advance();
                else
                    break;
            }
            ExpectSymbol(']');
            for (const QString& key : keys) {
                bool ok = false;
                const int bit = e.keyToValue(key.toLatin1().constData(), &ok);
                if (!ok)
                    FLex.Fail(line, QStringLiteral("invalid value %1 for %2")
                                        .arg(key, QLatin1String(p.name())));
                value |= bit;
            }
        } else {
            const QString key = ExpectIdent("enumeration value");
            bool ok = false;
            value = e.keyToValue(key.toLatin1().constData(), &ok);
            if (!ok)
                FLex.Fail(
                    line,
                    QStringLiteral("invalid value %1 for %2").arg(key, QLatin1String(p.name())));
        }
        // The QVariant below copies as many bytes from value as the property's type has, so an
        // enumeration that is not the size of an int must not get that far. Returning false makes
        // WriteValue report an invalid value.
        if (p.metaType().sizeOf() != sizeof(int))
            return false;
        return Write(object, p, QVariant(p.metaType(), &value));
    }

    bool WriteEvent(QObject* object, const QMetaProperty& p, int line) {
        const QString handler = ExpectIdent("handler name");
        const QMetaObject* meta = FRoot->metaObject();
        // Starts at methodOffset, so only methods declared by the root's own class are found, not
        // inherited ones. They must be known to the meta-object, as slots or Q_INVOKABLE methods
        // are. Among overloads the first one decides, even if a later one would fit.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (QString::fromLatin1(m.name()) != handler)
                continue;
            // The binder exists, since WriteValue comes here only for registered event types. It
            // ties the method to the root, whichever object the event belongs to.
            const QVariant event = EventTypes().value(p.metaType().id())(FRoot, m);
            if (!event.isValid())
                FLex.Fail(line, QStringLiteral("handler %1 does not fit %2")
                                    .arg(handler, QLatin1String(p.name())));
            return Write(object, p, event);
        }
        FLex.Fail(line,
                  QStringLiteral("handler %1 not found in %2").arg(handler, FRoot->ClassName()));
    }

    // A setter may throw for a value it does not accept; that turns into a layout error with a
    // line number. A false result is left to WriteValue to report.
    bool Write(QObject* object, const QMetaProperty& p, const QVariant& value) {
        try {
            return p.write(object, value);
        } catch (const Exception& e) {
            Fail(e.Message());
        }
    }

    void WriteReference(QObject* object, const QMetaProperty& p, QObject* target, int line) {
        const QMetaObject* wanted = p.metaType().metaObject();
        // This check has to come before the write: the QVariant below takes the bare pointer as
        // the property's type without looking at the object behind it. If the type offers no
        // meta-object, there is nothing to compare and the check is skipped.
        if (wanted && !target->metaObject()->inherits(wanted))
            FLex.Fail(line,
                      QStringLiteral("%1 is not a %2")
                          .arg(target->objectName(), QString::fromLatin1(wanted->className())));
        // QVariant wants the address of the value, and the value is itself a pointer, hence the
        // local variable.
        QObject* pointer = target;
        try {
            if (!p.write(object, QVariant(p.metaType(), &pointer)))
                FLex.Fail(line,
                          QStringLiteral("invalid value for %1").arg(QLatin1String(p.name())));
        } catch (const Exception& e) {
            FLex.Fail(line, e.Message());
        }
    }

    void ResolveFixups() {
        for (const Fixup& f : FFixups) {
            // A reference may name the root itself, so its name is compared first, in any case;
            // other names are looked up through the root. A name that leads nowhere fails with the
            // line saved in the fixup.
            QObject* target = f.name.compare(FRoot->Name(), Qt::CaseInsensitive) == 0
                                  ? FRoot
                                  : FRoot->FindComponent(f.name);
            if (!target)
                FLex.Fail(f.line, QStringLiteral("component %1 not found").arg(f.name));
            WriteReference(f.object, f.property, target, f.line);
        }
    }

    TComponent* FRoot;
    Lexer FLex;
    // The next token not yet consumed. Parsing methods look at it first and call Advance once they
    // have used it.
    Token FTok;
    QList<Fixup> FFixups;
    QList<TComponent*> FLoaded;
    bool FWritingText = false;
};

} // namespace

// The class name from the meta-object is the key, so a layout must spell it exactly like that.
// Registering the same name again replaces the earlier factory.
void RegisterClass(const QMetaObject& meta, TComponentFactory factory) {
    Classes().insert(QString::fromLatin1(meta.className()), std::move(factory));
}

// The binder gets the root and the handler's meta-method, and returns the event to store, or an
// invalid QVariant if the signature does not suit.
void RegisterEventType(QMetaType type, TEventBinder binder) {
    EventTypes().insert(type.id(), std::move(binder));
}

void RegisterLayout(const String& className, const String& resourcePath) {
    Layouts().insert(className, resourcePath);
}

// Fills an existing root from UTF-8 text. An error throws part way through, and what was set up to
// then is not undone here.
void ReadComponentFromText(TComponent* root, const QByteArray& text) {
    RegisterBuiltIns();
    Reader(root, text).Read();
}

void ReadFormLayout(TComponent* root) {
    const auto it = Layouts().constFind(root->ClassName());
    // Having no registered layout is no error: the root stays as it was built. Only the root's own
    // class name is looked up, so a subclass does not pick up the layout of its base. A layout
    // that is registered but cannot be opened does throw.
    if (it == Layouts().constEnd())
        return;
    QFile file(QStringLiteral(":/") + *it);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Layout resource %1 not found").arg(*it));
    ReadComponentFromText(root, file.readAll());
}
