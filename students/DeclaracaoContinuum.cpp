/*
 * Lays out a one-page declaration that a student attends the 2020-2021 continuum, with two fixed
 * legal paragraphs and a signature for the director. A single function creates the report and
 * draws on it from top to bottom through a FolhaFicha that refers to that report. The drawing
 * calls share the vertical position f.y, so their order is the order on the page. The sheet is
 * closed last, just before the report passes to the caller.
 */
#include "FolhaFicha.h"

namespace {

const char *const kLei =
    "A Lei nº 14.040/2020 prevê que a integralização da carga horária no ano letivo afetado pela pandêmia poderá ser "
    "cumprida ao longo de 2021, no continuum de dois anos escolares, com a reorganização do currículo das etapas de "
    "ensino afetadas.";

const char *const kTransferencia =
    "Nos casos de transferência para unidades de ensino que cumpriram o total da carga horária mínima exigida no ano de "
    "2020, caberá à unidade de ensino que receber o(a) estudante regularizar a sua vida escolar e oferecer-lhe os "
    "complementos pedagógicos de que necessitar.";

} // namespace

std::unique_ptr<Relatorio> DeclaracaoContinuum(const DadosFicha &d)
{
    auto r = NovaFolhaFicha(QStringLiteral("Declaração de Aluno em Continnum"));
    FolhaFicha f(*r, d);
    f.timbre(28);
    f.linha(8);
    // whatever the window asked, the page carries its own title
    f.titulo(QStringLiteral("lbTitulo"), QStringLiteral("DECLARAÇÃO DE ALUNO EM CONTINUUM - 2020/2021"));
    f.linha(10);
    // a blank form has no body: it is written by hand
    if (!d.aluno.isEmpty()) {
        const double pt = 11;
        // Fixes the 11 point size for the body and gives 8 as the usual height; longer paragraphs
        // pass their own.
        auto linha = [&](const QString &id, const QString &t, double h = 8) { f.paragrafo(id, t, h, pt); };
        linha(QStringLiteral("lbDeclaro"), QStringLiteral("Declaro que o/a estudante ") + f.valor(QStringLiteral("Aluno"))
                                               + QStringLiteral(" natural de ") + f.valor(QStringLiteral("Naturalidade"))
                                               + QStringLiteral(" nascido(a) em ") + f.valor(QStringLiteral("DataNasc")),
              14);
        linha(QStringLiteral("lbFiliacao"), QStringLiteral("Filiação: "));
        linha(QStringLiteral("lbPai"), QStringLiteral("  Pai: ") + f.valor(QStringLiteral("Pai")));
        linha(QStringLiteral("lbMae"), QStringLiteral("  Mãe: ") + f.valor(QStringLiteral("Mae")));
        linha(QStringLiteral("lbCiclo"), QStringLiteral("Está cursando o ciclo ") + f.valor(QStringLiteral("Turma"))
                                             + QStringLiteral(" do Continuum 2020-2021"),
              12);
        // The legal texts are plain char literals with accented letters, so they need decoding as
        // UTF-8.
        linha(QStringLiteral("lbLei"), QString::fromUtf8(kLei), 26);
        linha(QStringLiteral("lbTransferencia"), QString::fromUtf8(kTransferencia), 26);
        linha(QStringLiteral("lbMatricula2020"), QStringLiteral("Matrícula 2020 na Unidade de Ensino: ") + QString(50, u'_'), 10);
        linha(QStringLiteral("lbMatricula2021"), QStringLiteral("Matrícula 2021 na Unidade de Ensino: ") + QString(50, u'_'), 10);
    } else {
        // Stands in for the nine paragraphs, whose heights add up to 14 + 8 + 8 + 8 + 12 + 26 + 26
        // + 10 + 10 = 122, to leave room for handwriting.
        f.linha(126);
    }
    f.linha(8);
    f.banda()
        .texto(QStringLiteral("lbVerdade"), QStringLiteral("Por ser verdade firmo a presente declaração."), {0, f.y, 0, 6})
        .fonte(11);
    f.linha(14);
    f.linhaData();
    f.linha(22);
    f.traco(QStringLiteral("lnDiretor"), 50, 90);
    f.texto(QStringLiteral("lbDiretor"), QStringLiteral("DIRETOR "), 50, 17, 5, 9);
    // The name starts at 67, where the label ends (50 + 17), and its width of 73 takes it to 140,
    // the end of the signature stroke (50 + 90).
    f.banda().texto(QStringLiteral("Diretor"), d.diretor, {67, f.y, 73, 5}).fonte(9, true);
    f.linha(6);
    FechaFolhaFicha(f);
    return r;
}
