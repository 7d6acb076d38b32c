#pragma once

class QWidget;

// What the screens ask of the application object: its main window (the MDI parent once it exists)
// and a pass through the pending window messages.
QWidget *MainForm();
// Set by the main window when it is created; nullptr when it goes.
void SetMainForm(QWidget *form);
// Moves a top-level window to the centre of the main window, or of the screen without one.
void CenterOnMainForm(QWidget *window);
void ProcessMessages();
