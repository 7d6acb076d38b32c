#pragma once

#include "platform/ui/FormRows.h"

#include <utility>

class QWidget;

// A control of a screen's pane that lays out its children by hand (a pane a declared row holds, as
// the order form's instalments and the sales list's period, or the order form's lines), made on
// the pane with its object name. The arguments go to its constructor, before its parent.
template <class W, class... A>
W *ControlePainel(QWidget *painel, const char *nome, A &&...args)
{
    W *w = new W(std::forward<A>(args)..., painel);
    NomearControle(w, nome);
    return w;
}
