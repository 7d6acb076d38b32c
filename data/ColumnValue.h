#pragma once

#include "data/BaseField.h"

class TField;

// A data-set column read as the field kind takes it: integers for Enum and Integer, text for
// String (and for a Boolean kept as 'S'/'N'), 64-bit integers, amounts, date-times.
Variant ReadColumn(TField &aColumn, TFieldType aKind);
