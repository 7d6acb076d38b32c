#pragma once

// Gives the memory the process no longer uses back to the system, then lets the application
// process its pending events (when there is one). Never fails.
void LiberarMemoria();
