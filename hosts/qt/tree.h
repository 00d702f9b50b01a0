#pragma once
// Mirrors the course tree into its widget: items in the model's order with
// their text, colours, bold, expanded state, and the selection.
namespace platform::ui {
class TreeView;
}

namespace qthost {

class TreeWidget;

// Brings the widget up to the model. Nodes are only ever added (or all
// cleared), so new nodes are inserted where they belong and the rest keep
// their items; only what changed since the last call costs widget calls.
// A node's children get items the first time it is open (or holds the
// selection); until then the node shows only that it can be opened, and its
// opening by the learner reaches the model, whose sync makes them.
void SyncTree(TreeWidget& widget, const platform::ui::TreeView& tree);

}  // namespace qthost
