#pragma once

class TFDQuery;

// The program-wide values the start-up and the main window keep besides the program session
// (foundation/Sessao.h): main thread only, for the whole run.

// The release stage the main window shows in its status bar.
enum TEstagio : int { esAlfa = 0, esBeta = 1, esProducao = 2 };
extern TEstagio gEstagio;

// True while the splash window plays its animation; the start-up waits for it to clear.
extern bool gAguardandoAbertura;

// Copies the first row of the company query (SELECT * FROM empresa) into the program session's
// company; the CNPJ loses its mask (blanks kept). The query is closed on every path; a reading
// error reaches the caller.
void CarregarEmpresa(TFDQuery &zqEmpresa);

// Sets the program session's multi-stock flag exactly when the stock-location query finds more
// than one location. The query is closed on every path.
void CarregarMultiEstoque(TFDQuery &zqEstoque);
