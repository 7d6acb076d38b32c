#pragma once

#include "finance/TelasCaixa.h"

// The cash register's dialogs (the count, the withdrawal of the close, the timed NFC-e warning,
// the preview of a shift's movement) and its notices in the message box, for the start-up to hand
// to the cash-register object.
TTelasCaixa TelasCaixaForms();
