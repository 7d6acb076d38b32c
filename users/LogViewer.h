#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class TDataSet;
class TUserAccess;

// One choice of audit-log lines: the days from Start to End, both whole, from a minimum level up,
// of every user (UserId 0) or of one.
struct TUALogSelection {
    QDate Start;
    QDate End;
    int Level = 0;  // -1: every level, also lines without one
    int UserId = 0;
};

// What the log page reads and deletes. An operator who is neither privileged nor the initial
// login sees and deletes only his own lines, whatever the selection names.
class TUALogViewer {
public:
    explicit TUALogViewer(TUserAccess &userAccess) : fUA(userAccess) {}

    struct UserEntry {
        int Id;  // 0: every user
        QString Nome;
    };
    // Every user by name after the all-users entry, or only the operator himself.
    QList<UserEntry> Users();
    bool SeesEveryUser() const;

    // The lines chosen, newest first: APPLICATIONID, NIVEL, MSG, nome (the user's name), DATA and
    // IDUSER; throws on error.
    QString ListSQL(const TUALogSelection &selection) const;
    std::unique_ptr<TDataSet> List(const TUALogSelection &selection);
    QString DeleteSQL(const TUALogSelection &selection) const;
    // Deletes the lines chosen and writes the audit line that says which (level 2), naming the
    // user and level as the operator chose them. False, writing no audit line, when the delete
    // failed; the reason is then in the data connector's LastError.
    bool Delete(const TUALogSelection &selection, const QString &userText, const QString &levelText);

    // The level texts, in level order: "Baixo", "Normal", "Alto", "Crítico".
    QStringList LevelTexts() const;

private:
    TUserAccess &fUA;

    QString Conditions(const TUALogSelection &selection) const;
};

// "yyyyMMddhhmmss" of a line's DATA shown as a date and time; other texts as they are.
QString LogDateText(const QString &stored);
