#pragma once

#include <QString>
#include <functional>

// The message of the Exception `f` raises; "(sem erro)" when it raises none.
QString ErroDe(const std::function<void()> &f);
