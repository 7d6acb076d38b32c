#pragma once

#include <memory>

class QObject;
class TEstoque;
class TEstoqueJanelas;
class TFDConnection;
struct TSessao;

// The windows the screens' stock services open, for the start-up and the screens only: the
// start-up installs the real ones (not owned; nullptr: none), a screen test its scripted ones.
void SetEstoqueJanelas(TEstoqueJanelas *janelas);
TEstoqueJanelas *EstoqueJanelas();

// The stock service a screen keeps in servico: made on the first lookup with the installed
// windows, reset before every later one, so a burst of entries reads the settings once and no
// other screen sees its properties.
TEstoque &EstoqueDaTela(std::unique_ptr<TEstoque> &servico, QObject *tela, TFDConnection &conexao, const TSessao &sessao);
