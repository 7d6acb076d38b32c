#pragma once

#include <QString>

// The line where the start-up steps print their progress: the splash window's status label
// while the program starts, none otherwise. The window implements it and sets itself.
class TLabelStatus {
public:
    virtual ~TLabelStatus() = default;
    virtual void SetCaption(const QString &Texto) = 0;
};

// The label in use (not owned); nullptr clears it.
void SetLabelStatus(TLabelStatus *Label);

// Nothing while no label is set. Otherwise puts the text into the label, waits 100 ms
// (Pause::Sleep) and processes pending events once so that it is painted. A failure is shown
// in a plain message (the text, a line break and the error) and the program goes on.
void ExibirStatus(const QString &Texto);
