#pragma once

// Lets screen readers read the log viewer's text box: its text, cursor and selection, through the
// accessible text interface. Safe to call more than once.
void installLogTextViewAccessibility();
