#pragma once

// Registers the cash register's dialogs (the count, the withdrawal of the close, the timed
// NFC-e warning and the preview of a shift's movement) for the business layer; the program does
// it once at its start.
void RegistrarTelasCaixaForms();
