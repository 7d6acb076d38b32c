#pragma once

#include <QString>

class QWidget;

// The warning balloon of the editors: a title and a text below the middle of the control's bottom
// edge, with the exclamation sound, hiding by itself after the given time.
void MostrarBalao(QWidget *control, const QString &titulo, const QString &texto, int milissegundos);
