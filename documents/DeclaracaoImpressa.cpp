/*
 * Lays out the printed page of a declaration from a PaginaDeclaracao that already carries the
 * filled text and the school record. Declara is the entry point: it takes the title and the
 * closing lines from two helpers, picks the signer, and places everything on two bands, the second
 * following the first as the text grows. School values are looked up through ColunaEscola, so an
 * absent column prints as blank instead of stopping the page.
 */
#include "DeclaracaoImpressa.h"

#include "RegrasDeclaracao.h"
#include "Relatorio.h"
#include "TextosData.h"

namespace {

struct Assinante
{
    // figura is the name of the school column that holds the signature picture, not the picture
    // itself; empty means no picture.
    QString nome, registro, funcao, figura;
};

Assinante assinante(const PaginaDeclaracao &p)
{
    const auto t = [&](const char *c) { return ColunaEscola(p.escola, QLatin1String(c)).toString(); };
    // The words stay even when the columns are blank. With 12 and 34 it gives "Reg Nº 12 Aut nº
    // 34".
    const auto registro = [&](const char *reg, const char *aut) -> QString {
        return QStringLiteral("Reg Nº ") + t(reg) + QStringLiteral(" Aut nº ") + t(aut);
    };
    // Comes before the switch so that the signer chosen in the window is ignored for this kind.
    // The function takes the place of the registration and prints right under the name, leaving
    // the last line empty.
    if (p.tipo == DeclaracaoSuspensaoZdq)
        return {t("diretordisciplina"), QStringLiteral("Diretor de Disciplina"), QString(), QString()};
    switch (p.assinante) {
    case 1:
        return {t("subdiretor"), registro("subdiretorregn", "subdiretorautn"), QStringLiteral("Sub-Diretor(a)"),
                QStringLiteral("as_subdiretor")};
    case 2:
        return {t("Secretario"), registro("SecretarioRegN", "SecretarioAutN"), QStringLiteral("Secretário(a)"),
                QStringLiteral("as_secretario")};
    // Also takes any value other than 1 and 2, such as -1 when no button is checked.
    default:
        return {t("Diretor"), registro("DiretorRegN", "DiretorAutN"), QStringLiteral("Diretor(a)"),
                QStringLiteral("as_diretor")};
    }
}

} // namespace

QVariant ColunaEscola(const ListaImpressa::Escola &escola, const QString &coluna)
{
    // A direct lookup in the map would depend on case, hence the walk over the keys. The first
    // match wins, and without one the invalid QVariant turns into an empty string or byte array.
    for (auto it = escola.linha.cbegin(); it != escola.linha.cend(); ++it)
        if (it.key().compare(coluna, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QString TituloDeclaracao(int tipo)
{
    switch (tipo) {
    case DeclaracaoEscolaridade: return QStringLiteral("DECLARAÇÃO DE ESCOLARIDADE");
    case DeclaracaoAprovacao:
    case DeclaracaoTransferencia: return QStringLiteral("DECLARAÇÃO");
    case DeclaracaoDesistencia: return QStringLiteral("DECLARAÇÃO DE DESISTÊNCIA");
    case DeclaracaoSuspensao: return QStringLiteral("DECLARAÇÃO DE SUSPENSÃO");
    case DeclaracaoSuspensaoZdq: return QStringLiteral("DECLARAÇÃO DE SUSPENSÃO - SISTEMA ZDQ");
    default: return {};
    }
}

QStringList TextoDeclaracao(const PaginaDeclaracao &p)
{
    // Works on a copy, so the page's memo stays as built. A memo of 3 lines gives 9 lines for kind
    // 0 and 8 for kind 5, which has no closing sentence.
    QStringList linhas = p.memo;
    linhas << QString();
    if (p.tipo <= DeclaracaoSuspensao)
        linhas << QStringLiteral("E por ser verdade, firmo e assino a presente declaração.");
    linhas << QString() << QString() << QString();
    linhas << ColunaEscola(p.escola, QStringLiteral("Cidade")).toString() + u'/'
                  + ColunaEscola(p.escola, QStringLiteral("Estado")).toString() + u',' + DataExtenso(p.hoje);
    return linhas;
}

std::unique_ptr<Relatorio> Declara(const PaginaDeclaracao &p)
{
    auto r = std::make_unique<Relatorio>(TituloDeclaracao(p.tipo));
    constexpr double margem = 6.35;
    r->margens(margem, margem, margem, margem);
    // A4 is 210 mm wide, so two margins of 6.35 leave 197.3, and the 90 mm signature line starts
    // at (197.3 - 90) / 2 = 53.65.
    const double largura = r->larguraUtil();
    // the letterhead keeps its room without a picture, so the rest of the page stays in place
    const QByteArray timbre = p.timbre == 0   ? ColunaEscola(p.escola, QStringLiteral("timbre")).toByteArray()
                              : p.timbre == 1 ? ColunaEscola(p.escola, QStringLiteral("timbre2")).toByteArray()
                                              : QByteArray();
    Relatorio::Banda &d = r->detalhe();
    d.imagem(QStringLiteral("ppDBImage1"), timbre, {0, 0, largura, 32});
    d.texto(QStringLiteral("ppLabel1"), TituloDeclaracao(p.tipo), {0, 40, largura, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    // Height 0 is only a start: estica() lets the text grow.
    d.texto(QStringLiteral("ppMemo1"), TextoDeclaracao(p).join(u'\n'), {12, 56, largura - 24, 0})
        .fonte(9)
        .estica()
        .alinha(Qt::AlignJustify | Qt::AlignTop);

    // right under the text as it grew: the signature
    const Assinante a = assinante(p);
    const QByteArray figura =
        p.assinaturaDigital && !a.figura.isEmpty() ? ColunaEscola(p.escola, a.figura).toByteArray() : QByteArray();
    Relatorio::Banda &s = r->detalheSegue();
    // Added even with empty bytes; the line and labels below have fixed positions and do not move.
    s.imagem(QStringLiteral("ppDBImage2"), figura, {(largura - 60) / 2, 4, 60, 20}).alinha(Qt::AlignCenter);
    s.linha(QStringLiteral("ppLine1"), {(largura - 90) / 2, 25, 90, 0});
    s.texto(QStringLiteral("ppLabel2"), a.nome, {0, 26, largura, 4}).fonte(8).alinha(Qt::AlignCenter);
    s.texto(QStringLiteral("ppLabel3"), a.registro, {0, 30, largura, 4}).fonte(8).alinha(Qt::AlignCenter);
    s.texto(QStringLiteral("ppLabel4"), a.funcao, {0, 34, largura, 4}).fonte(8).alinha(Qt::AlignCenter);
    // The last label ends at 34 + 4 = 38, so the band leaves 2 mm under it.
    s.altura(40);
    // One empty row, since the items carry ready values and need no fields, yet the detail has to
    // print once.
    r->dados(QList<QVariantMap>{QVariantMap()});
    return r;
}
