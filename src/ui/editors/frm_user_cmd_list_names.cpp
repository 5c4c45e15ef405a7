// The names assistive technology gives the editor's controls.
#include "editors/frm_asc_code.h"
#include "editors/frm_user_cmd_list.h"

#include "controls/form_building.h"
#include "editors/row_line_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace ordel {

void frmUserCmdList::nameFixedControls()
{
    form::setAccessibleName(VScroll1, windowTitle());
    for (std::size_t i = 0; i < cmbDelayCOM.size(); ++i)
        form::nameRowControl(cmbDelayCOM[i], form::nameOf(Label1), form::nameOf(lblDelayCOM[i]));
}

// A row's controls are named after the command the row shows and the row's
// labels: "RS232 Command 05 Sperrzeit".
void frmUserCmdList::nameRowControls(int r)
{
    const auto i = static_cast<std::size_t>(r);
    const QString row = form::numberedName(QStringLiteral("RS232 Command"), commandOf(r) + 1);
    form::nameRowControl(txtInfo[i], row, form::nameOf(lblInfo[i]));
    form::nameRowControl(cmbDelay[i], row, form::nameOf(lblDelay[i]));
    form::nameRowControl(txtUserASC[i], row, form::nameOf(lblASC[i]));
    form::nameRowControl(txtUserHEX[i], row, form::nameOf(lblHEX[i]));
    form::nameRowControl(chkCom1Out[i], row, form::nameOf(lblCom1[i]));
    form::nameRowControl(chkCom2Out[i], row, form::nameOf(lblCom2[i]));
    form::nameRowControl(cmdAscHex[i], row, frmAscCode::caption().trimmed());
}

} // namespace ordel
