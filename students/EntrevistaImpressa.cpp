/*
 * Builds the printable page of one interview from the dataset's current row. The school and page
 * headers are filled first; everything else goes into the title band at fixed coordinates, within
 * a width of 190. The function only reads fields and does not move the cursor, and the finished
 * report passes to the caller.
 */
#include "Entrevista.h"

#include "Dataset.h"
#include "ListaImpressa.h"

namespace TF_ListEntrevista {

std::unique_ptr<Relatorio> Entrevista(Dataset &entrevista)
{
    auto campo = [&](const char *nome) { return entrevista.FieldByName(QLatin1String(nome)).AsString(); };
    auto r = std::make_unique<Relatorio>(QStringLiteral("Entrevista"));
    Relatorio::Escola escola = ListaImpressa::escola(entrevista.db());
    // Both are emptied on this local copy before r->escola() receives it, so the page carries
    // neither the third header line nor the right logo.
    escola.Cabecalho3.clear();
    escola.logodireita.clear();
    r->escola(escola);
    Relatorio::Banda &cab = r->cabecalhoPagina();
    cab.altura(8);
    cab.texto(QStringLiteral("lbPagina"), QStringLiteral("Página:"), QRectF(150, 0, 16, 5));
    cab.pagina(QStringLiteral("lbNumPagina"), QRectF(166, 0, 24, 5), QStringLiteral("%1"));
    cab.hora(QStringLiteral("lbHora"), QRectF(0, 0, 20, 5));
    cab.data(QStringLiteral("lbData"), QRectF(20, 0, 25, 5));
    Relatorio::Banda &b = r->titulo();
    b.altura(200);
    b.texto(QStringLiteral("lbTitulo"), QStringLiteral("ENTREVISTA"), QRectF(0, 0, 190, 9)).fonte(14, true).alinha(Qt::AlignHCenter);
    auto rotulo = [&b](const char *id, const char *texto, double x, double y, double l) {
        b.texto(QLatin1String(id), QString::fromUtf8(texto), QRectF(x, y, l, 6)).negrito();
    };
    rotulo("lbAluno", "Aluno", 0, 14, 20);
    b.texto(QStringLiteral("Aluno"), campo("Aluno"), QRectF(20, 14, 40, 6));
    rotulo("lbDataEntrevista", "Data", 70, 14, 15);
    b.texto(QStringLiteral("Data"), entrevista.FieldByName(QStringLiteral("Data")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
            QRectF(85, 14, 30, 6));
    rotulo("lbCoordenador", "Coordenador", 0, 22, 28);
    b.texto(QStringLiteral("Coordenador"), campo("Coordenador"), QRectF(28, 22, 162, 6));
    rotulo("lbEntrevistado", "Entrevistado", 0, 32, 28);
    // Matched by index with textos below, so both arrays must keep the same order and length. The
    // column name also makes the ids of the box, the mark and the caption.
    static const char *const flags[] = {"EntrevistadoAluno", "EntrevistadoPai", "EntrevistadoMae", "EntrevistadoResp",
                                        "EntrevistadoOutro"};
    static const char *const textos[] = {"Aluno", "Pai", "Mãe", "Responsável", "Outro"};
    for (int i = 0; i < 5; ++i) {
        // Five columns 32 apart: the last box starts at 30 + 4 * 32 = 158 and its caption runs
        // from 164 to 189, just inside the width.
        const double x = 30 + i * 32;
        // Only the exact text "True" ticks the box; an empty field or another spelling leaves it
        // white.
        const bool marcado = campo(flags[i]) == QLatin1String("True");
        // a white box, filled black when ticked
        b.caixa(QStringLiteral("Caixa") + QLatin1String(flags[i]), QRectF(x, 33, 4, 4)).preenche(Qt::white);
        if (marcado)
            b.caixa(QStringLiteral("Marca") + QLatin1String(flags[i]), QRectF(x, 33, 4, 4)).preenche(Qt::black);
        b.texto(QStringLiteral("lb") + QLatin1String(flags[i]), QString::fromUtf8(textos[i]), QRectF(x + 6, 32, 25, 6));
    }
    rotulo("lbNomeEntrevistado", "Nome do entrevistado:", 0, 42, 45);
    b.texto(QStringLiteral("EntrevistadoNome"), campo("EntrevistadoNome"), QRectF(45, 42, 145, 6));
    rotulo("lbObservacoes", "Observações", 0, 52, 40);
    b.texto(QStringLiteral("Observacao"), campo("Observacao"), QRectF(0, 59, 190, 6)).estica();
    return r;
}

} // namespace TF_ListEntrevista
