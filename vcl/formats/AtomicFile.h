#pragma once

// A file written all or nothing. The bytes go to a new file in the same
// folder, under a hidden name; only a file whose every byte was written,
// flushed to the disk and closed without an error is renamed over the one
// named. A full disk makes write() take fewer bytes than it was given, or
// none: each count is checked, and the first failure ends the file and
// keeps its reason. Writers that take a device (the PDF writer) write to it
// as to any other.

#include <QIODevice>
#include <QString>

class TAtomicFile : public QIODevice {
public:
    ~TAtomicFile() override;

    // Makes the hidden file beside the target; false, with the reason in
    // Error, when it cannot be made or the target cannot be replaced.
    bool Create(const QString& target);
    // Puts the file in place; false, with the reason in Error, when any of
    // it could not be written, and then the file is gone.
    bool Commit();
    // Removes the unfinished file; a file already under the name stays.
    void Discard();

    QString Error() const { return FError; }

    // A writer may close its device when it ends; the file is closed by
    // Commit or Discard, after the last byte is checked.
    void close() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool Fail(const QString& reason);

    QString FTarget;
    QString FTemp;
    int FFd = -1;
    QString FError;
};
