#pragma once

#include "data/ReturnRecords.h"

#include <QString>

class TFDConnection;
class TGridTableView;

// Each operator's layout of each grid view (table config_form, through TConfigFormBlo): the
// view's INI text, kept per module, operator, form and view (its object name). Both routines
// first check, in this order and without a statement, the operator id (not below 0), the form
// name (not blank) and the view, and fill the result. Nothing is committed here: the caller
// commits the connection after a save that succeeded and rolls it back after one that failed.

// Restores the stored layout, if any. Only a failed select fails the load: a stored text the view
// cannot read leaves the view as it was before the load.
void CarregarLayoutGrid(int aIdOperador, const QString &aForm, TGridTableView *aView, TReturnBoolean &aResult,
                        TFDConnection &aConector);
// Stores the view's layout: updates the row there is, inserts one (key from getId) otherwise.
void SalvarLayoutGrid(int aIdOperador, const QString &aForm, TGridTableView *aView, TReturnBoolean &aResult,
                      TFDConnection &aConector);

// The screens' way with their grid's layout: loaded or saved on the data module's FDConnectionAux
// for the operator, the save committed there (rolled back there when it fails); a failure is
// shown in an error box under the screen's caption and the grid keeps its layout.
void CarregarLayoutTela(int aIdOperador, const QString &aForm, TGridTableView *aView, const QString &aTitulo);
void SalvarLayoutTela(int aIdOperador, const QString &aForm, TGridTableView *aView, const QString &aTitulo);
