#include "core/ui/QtDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

// A box with a short text ("Salvo com sucesso!") is as wide as its title needs, so the title
// bar is not cut ("TCE/M…ICOM"); the width follows the box's own font, whatever it is.
TEST(CaixaMensagem, LarguraBastaParaOTitulo)
{
    for (const QString& titulo : { QStringLiteral("TCE/MS - SICOM"),
             QStringLiteral("Controle de Documentos da Liquidação - TCE/MS - SICOM") }) {
        QMessageBox caixa(QMessageBox::Information, titulo, QStringLiteral("Ok!"), QMessageBox::Ok);
        const int necessaria = caixa.fontMetrics().horizontalAdvance(titulo);
        LarguraDoTitulo(caixa);
        EXPECT_GE(caixa.sizeHint().width(), necessaria + 100) << titulo.toStdString();
    }
}

} // namespace SICOM_UNITY_ID
