/*
 * Builds the letter to a late student's guardian as a report, from values handed in by the caller
 * and with no database access. The fixed text of rules goes in the title band, the student and
 * month above the column titles, one detail line for each late arrival, and the count and
 * signatures in the summary. TextoCartaAtrasados holds the wording apart from the layout.
 */
#include "CartaAtrasados.h"

#include "Relatorio.h"

#include <QStringList>

// Built at the first call and shared by reference afterwards. Each entry is a paragraph and the
// empty ones are blank lines, since the letter joins them with line breaks.
const QStringList &TextoCartaAtrasados()
{
    static const QStringList texto{
        QStringLiteral("Senhor Responsável,"),
        QString(),
        QStringLiteral(
            "          Para garantir o bom funcionamento, a escola adotou algumas medidas em relação aos alunos "
            "que chegam atrasados, assim estabelecidos:"),
        QString(),
        QStringLiteral(
            "1ª e 2ª Vez ..........Conversar com o aluno e registrar. Este perderá a 1º aula e ficará com falta, "
            "podendo entrar somente na 2º aula, após assinatura no livro de controle."),
        QString(),
        QStringLiteral("3ª Vez..................Procedimento idêntico às vezes anteriores, no entanto a familia será "
                       "informada por telefone."),
        QString(),
        QStringLiteral(
            "4ª Vez .................O Aluno não entrará para a sala de aula. Este assinará o livro e voltará "
            "para casa."),
        QString(),
        QString(),
        QStringLiteral("Obs..: Este controle será feito mensalmente."),
        QString(),
    };
    return texto;
}

// Each map in atrasos needs the keys Data and Ano, which the detail fields read by name. Widths
// are worked out from W, so a label of 32 leaves 190 - 32 = 158 for its value.
std::unique_ptr<Relatorio> CartaAtrasados(const QString &escola, const QString &aluno, const QString &turma,
                                          const QString &mes, const QList<QVariantMap> &atrasos)
{
    constexpr double W = 190;
    auto r = std::make_unique<Relatorio>(QStringLiteral("Controle de Alunos Atrasados"));
    r->semRegistrosImprime();
    auto &t = r->titulo();
    t.texto(QStringLiteral("Empresa"), escola, {0, 0, W, 7}).fonte(12, true).alinha(Qt::AlignCenter);
    // The height is given as 0 because estica lets the box grow with the text.
    t.texto(QStringLiteral("lbTexto"), TextoCartaAtrasados().join(u'\n'), {0, 12, W, 0}).fonte(10).estica();

    // the student and the month, above the late arrivals
    auto &c = r->colunas();
    c.texto(QStringLiteral("lbAluno"), QStringLiteral("Nome do Aluno..:"), {0, 2, 32, 6}).fonte(10, true);
    c.texto(QStringLiteral("Aluno"), aluno, {32, 2, W - 32, 6}).fonte(10);
    c.texto(QStringLiteral("lbTurma"), QStringLiteral("Turma...................:"), {0, 8, 32, 6}).fonte(10, true);
    c.texto(QStringLiteral("Turma1"), turma, {32, 8, W - 32, 6}).fonte(10);
    c.texto(QStringLiteral("lbFaltas"), QStringLiteral("Faltas na 1ª Aula"), {0, 17, 60, 6}).fonte(10, true);
    c.texto(QStringLiteral("lbMes"), QStringLiteral("Mês..:"), {100, 17, 14, 6}).fonte(10, true);
    c.texto(QStringLiteral("Mes"), mes.isEmpty() ? QStringLiteral("todos") : mes, {114, 17, 50, 6}).fonte(10);
    // The two rules at 24 and 30.5 enclose the titles, which run from 25 to 30.
    c.linha(QStringLiteral("lnDatas1"), {0, 24, 90, 0});
    c.texto(QStringLiteral("lbDatas"), QStringLiteral("Data das Faltas"), {0, 25, 45, 5}).fonte(9, true);
    c.texto(QStringLiteral("lbAno"), QStringLiteral("Ano"), {45, 25, 25, 5}).fonte(9, true);
    c.linha(QStringLiteral("lnDatas2"), {0, 30.5, 90, 0});

    auto &d = r->detalhe();
    // These positions and widths repeat those of the titles lbDatas and lbAno, 0 and 45; change
    // them together or the columns stop lining up.
    d.campo(QStringLiteral("Data"), QStringLiteral("Data"), {0, 0, 45, 5});
    d.campo(QStringLiteral("Ano"), QStringLiteral("Ano"), {45, 0, 25, 5});

    auto &s = r->sumario();
    s.texto(QStringLiteral("lbQuantidade"), QStringLiteral("Quantidade de Faltas:"), {0, 3, 45, 6}).fonte(10, true);
    // The count comes from the report's own rows, so no total has to be passed in.
    s.contagem(QStringLiteral("Quantidade"), {45, 3, 20, 6}).fonte(10, true);
    // The two signature lines run from 0 to 85 and from 105 to 190, leaving 20 between them and
    // ending at W. They start at 26, well below the count, to leave room to sign.
    s.linha(QStringLiteral("lnAssinaAluno"), {0, 26, 85, 0});
    s.texto(QStringLiteral("lbAssinaAluno"), QStringLiteral("Assinatura do Aluno"), {0, 27, 85, 5})
        .alinha(Qt::AlignCenter);
    s.linha(QStringLiteral("lnAssinaResponsavel"), {105, 26, 85, 0});
    s.texto(QStringLiteral("lbAssinaResponsavel"), QStringLiteral("Assinatura do Responsável"), {105, 27, 85, 5})
        .alinha(Qt::AlignCenter);
    s.texto(QStringLiteral("lbAviso"),
            QStringLiteral("O aluno só entrará na escola após apresentar esta correspondência assinada"), {0, 38, W, 6})
        .fonte(10, true)
        .alinha(Qt::AlignCenter);

    auto &p = r->rodapePagina();
    // Right alignment brings the label up against the number, which starts at 170 where the
    // label's box ends.
    p.texto(QStringLiteral("lbPagina"), QStringLiteral("Página:"), {150, 1, 20, 5}).alinha(Qt::AlignRight);
    p.pagina(QStringLiteral("Pagina"), {170, 1, 20, 5}, QStringLiteral("%1"));
    r->dados(atrasos);
    return r;
}
