#pragma once

// Registers the cash register's dialogs (the count, the withdrawal of the close and the timed
// NFC-e warning) for the business layer; the program does it once at its start.
void RegistrarTelasCaixaForms();
