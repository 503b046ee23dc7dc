// A table view's cell.
#include "engine/ui/TableViewCell.h"

namespace engine::ui {

TableViewCell* TableViewCell::create()
{
    return createAutoreleased<TableViewCell>();
}

}  // namespace engine::ui
