/*
 * Lays out a receipt twice in the title band of a report, at fixed positions in millimetres. The
 * school's lines are read from the database, while the amount, text, date and signer come ready in
 * Dados. The caller owns the report returned.
 */
#include "ReciboImpresso.h"

#include "ListaImpressa.h"

#include <QSqlDatabase>

namespace TF_Recibo1 {

std::unique_ptr<Relatorio> Recibo(const QSqlDatabase &db, const Dados &dados)
{
    const ListaImpressa::Escola e = ListaImpressa::escola(db);
    const auto texto = [&e](const char *coluna) { return e.valor(QLatin1String(coluna)).toString(); };
    const QString empresa = e.Empresa, rua = texto("Rua"), bairro = texto("Bairro"), cidade = texto("Cidade"),
                  estado = texto("Estado"), telefone = texto("Telefone");
    auto r = std::make_unique<Relatorio>(QStringLiteral("Recibo"));
    Relatorio::Banda &b = r->titulo();
    const double copia = 130;   // height of one copy, in millimetres
    b.altura(2 * copia);
    // y is the top of the copy: 0 for the first and 130 for the second, so the amount's box stands
    // at 22 and at 152. The suffix s keeps the item names of the two copies distinct.
    for (int n = 1; n <= 2; ++n) {
        const QString s = QString::number(n);
        const double y = (n - 1) * copia;
        b.texto(QStringLiteral("Empresa") + s, empresa, QRectF(0, y, 190, 7)).fonte(12, true).alinha(Qt::AlignHCenter);
        b.texto(QStringLiteral("Endereco") + s, rua + QStringLiteral(" - ") + bairro, QRectF(0, y + 7, 190, 5))
            .alinha(Qt::AlignHCenter);
        b.texto(QStringLiteral("CidadeTelefone") + s,
                cidade + QStringLiteral(" - ") + estado + QStringLiteral(" Tel: ") + telefone, QRectF(0, y + 12, 190, 5))
            .alinha(Qt::AlignHCenter);
        b.texto(QStringLiteral("lbRecibo") + s, QStringLiteral("RECIBO"), QRectF(0, y + 22, 120, 9)).fonte(16, true);
        b.texto(QStringLiteral("Valor") + s, dados.valor, QRectF(130, y + 22, 60, 9))
            .fonte(12, true)
            .alinha(Qt::AlignRight | Qt::AlignVCenter)
            .borda();
        // The text's box ends at y + 83, 5 mm above the place and date; estica is there for longer
        // texts.
        b.texto(QStringLiteral("Texto") + s, dados.texto, QRectF(0, y + 38, 190, 45)).estica().fonte(11);
        b.texto(QStringLiteral("LocalData") + s, cidade + QStringLiteral("/") + estado + QStringLiteral(" ") + dados.data,
                QRectF(0, y + 88, 190, 6))
            .alinha(Qt::AlignRight | Qt::AlignVCenter);
        b.linha(QStringLiteral("lnAssinatura") + s, QRectF(50, y + 110, 90, 0));
        b.texto(QStringLiteral("Assinante") + s, dados.assinante, QRectF(30, y + 111, 130, 6)).alinha(Qt::AlignHCenter);
        // The cut line is drawn once, at 124 mm, between the first signer's name, which ends at
        // 117, and the second copy at 130.
        if (n == 1)
            b.linha(QStringLiteral("lnCorte"), QRectF(0, copia - 6, 190, 0));
    }
    return r;
}

} // namespace TF_Recibo1
