#pragma once

class QWidget;

// Groups of controls that keep Enter and Esc for themselves.
enum TGrupoControle : int {
    gcEditorComposto = 1,  // multi-line, drop-down and button editors, and the editors inside them
    gcGrade = 2,           // grids
    gcTexto = 4,           // single-line text editors
    gcMemoDados = 8        // data-aware memos
};

// Forms ask it before Enter or Esc press their Ok or Cancel button: true when the control belongs
// to none of the requested groups (an or of TGrupoControle). With no group the answer is true; a
// missing control with any group gives false. Class names are compared exactly.
bool PermiteTeclaAtalho(const QWidget *control, int grupos);
