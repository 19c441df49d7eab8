// The editor's step: arrives with the editor work.
#include "editor/editor_step.h"

void editorStep() {}
