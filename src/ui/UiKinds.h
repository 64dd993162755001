#pragma once
// The interface panels' component kinds.
void RegisterUiKinds();
