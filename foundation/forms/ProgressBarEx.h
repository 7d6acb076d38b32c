#pragma once

#include <QProgressBar>

// A progress bar that advances by a step of its own (1 after creation).
class TProgressBarEx : public QProgressBar {
    Q_OBJECT
public:
    explicit TProgressBarEx(QWidget *parent = nullptr);

    double Step() const { return fStep; }
    void SetStep(double step) { fStep = step; }
    double Position() const { return fPosition; }
    void SetPosition(double position);
    // Advances the position by Step while it is below the maximum; does nothing at the maximum.
    void StepIt();

private:
    double fStep = 1;
    double fPosition = 0;
};
