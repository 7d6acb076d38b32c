/*
 * Keeps a fractional position beside the bar's whole value, so small steps add up: with Step 0.4
 * three steps show 0, 0 and 1.
 */
#include "foundation/forms/ProgressBarEx.h"

#include <cmath>

TProgressBarEx::TProgressBarEx(QWidget *parent) : QProgressBar(parent) { setValue(minimum()); }

void TProgressBarEx::SetPosition(double position)
{
    fPosition = qBound(double(minimum()), position, double(maximum()));
    setValue(int(std::floor(fPosition)));
}

void TProgressBarEx::StepIt()
{
    if (fPosition < maximum())
        SetPosition(fPosition + fStep);
}
