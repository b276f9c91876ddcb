/*
 * Prints the mark sheet of a class for one grading period. When the window is shown, the year's
 * period type is found and decides the choices offered. On printing, the base window assembles the
 * rows with CelulaPlanilhaNotas deciding each cell; they are then sorted by name and passed with
 * the heading data to TF_PlanilhaNotas1, which draws the layout. Rows and layout meet through the
 * field names given by CampoPlanilha.
 */
#include "PlanilhaNotas.h"

#include "CelulasImpressas.h"
#include "Comando.h"
#include "Contexto.h"
#include "LayoutNotas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "OrdemNomes.h"
#include "ParametrosAno.h"
#include "Relatorio.h"
#include "TextosResultado.h"

#include <QButtonGroup>
#include <algorithm>

namespace {

// Students whose names compare equal keep the order in which they were read, because the sort is
// stable.
void ordenaPorNome(QList<QVariantMap> &linhas)
{
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return OrdemNomes::compara(a.value(QStringLiteral("aluno")).toString(),
                                           b.value(QStringLiteral("aluno")).toString())
               < 0;
    });
}

} // namespace

QString CelulaPlanilhaNotas(const DadosImpressao::NotasAlunos &dados, const QString &aluno, const QString &disciplina,
                            const QVariantMap *nota, int periodo)
{
    QString celula;
    // Later steps overrule earlier ones: the exemption replaces the mark and the class council's
    // mark replaces both. The exemption is looked up only when there is a grade row; without one
    // the cell stays empty unless the council gave a mark.
    if (nota) {
        if (const std::optional<int> n = CelulasImpressas::centesimos(nota->value(QStringLiteral("Nota%1").arg(periodo))))
            celula = CelulasImpressas::umaDecimal(*n).left(5);
        // The code is trimmed and put in upper case for the lookup, so the set of exemptions has
        // to hold its codes in that form.
        if (dados.dispensas(aluno).contains(disciplina.trimmed().toUpper()))
            celula = TextosResultado::DispensaPlanilha;
    }
    if (const std::optional<int> conceito = dados.conselho(aluno, disciplina))
        celula = CelulasImpressas::umaDecimal(*conceito).left(5);
    return celula;
}

QString TipoPeriodoAno(const QSqlDatabase &db, int ano)
{
    // When the year has no row, value(0) gives an empty map and tipo ends up empty. That, like any
    // number other than 3, 4 or 5, leads on to the dates below.
    const QString tipo = linhas(db, QStringLiteral("select tipounidade from tanounidade where Ano = :ano"),
                                {{QStringLiteral("ano"), ano}})
                             .value(0)
                             .value(QStringLiteral("tipounidade"))
                             .toString()
                             .trimmed();
    if (tipo == QLatin1String("3"))
        return QStringLiteral("T");
    if (tipo == QLatin1String("4"))
        return QStringLiteral("U");
    if (tipo == QLatin1String("5"))
        return QStringLiteral("B");
    // The fifth period is tested before the fourth, because a year with five periods normally has
    // both dates and would otherwise be taken for one of four units.
    const ParametrosNotas p = DadosNotas::parametrosAno(db, ano);
    if (p.inicio[4].isValid())
        return QStringLiteral("B");
    if (p.inicio[3].isValid())
        return QStringLiteral("U");
    return QStringLiteral("T");
}

// The position of a text matters: definePeriodos numbers the buttons from 1 in this order, and
// that number picks the mark. "3ª Unidade" becomes button 3 and reads Nota3. An unknown type gets
// the trimesters.
QStringList PeriodosDoTipo(const QString &tipo)
{
    if (tipo == QLatin1String("U"))
        return {QStringLiteral("1ª Unidade"), QStringLiteral("2ª Unidade"), QStringLiteral("3ª Unidade"),
                QStringLiteral("4ª Unidade")};
    if (tipo == QLatin1String("B"))
        return {QStringLiteral("1ª Bimestre"), QStringLiteral("2ª Bimestre"), QStringLiteral("3ª Bimestre"),
                QStringLiteral("4ª Bimestre"), QStringLiteral("5ª Bimestre")};
    return {QStringLiteral("1º Trimestre"), QStringLiteral("2º Trimestre"), QStringLiteral("3º Trimestre")};
}

QString CabecaColuna(const QString &abreviatura)
{
    // "MAT" becomes "MAT" and two blanks; a longer abbreviation is not cut.
    return abreviatura.leftJustified(5, u' ');
}

std::unique_ptr<Relatorio> TF_PlanilhaNotas1(const QList<QVariantMap> &linhas, const CabecalhoPlanilha &c)
{
    auto r = LayoutNotas::novo(QStringLiteral("Planilha"), 8);
    r->paisagem();
    // Only "T" has wording of its own; units and bimesters share the "UNIDADE" texts.
    const bool trimestral = c.tipo == QLatin1String("T");
    Relatorio::Banda &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("Empresa"), c.empresa, {0, 0, 277, 6}).fonte(12, true).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbTitulo"),
              trimestral ? QStringLiteral("PLANILHA DE RESULTADOS TRIMESTRAL") : QStringLiteral("PLANILHA DE RESULTADOS - UNIDADE"),
              {0, 7, 277, 6})
        .fonte(11, true)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA"), {0, 14, 14, 5}).negrito();
    cab.texto(QStringLiteral("Turma"), c.turma, {14, 14, 70, 5});
    cab.texto(QStringLiteral("lbTurno"), QStringLiteral("TURNO"), {86, 14, 14, 5}).negrito();
    cab.texto(QStringLiteral("Turno"), c.turno, {100, 14, 30, 5});
    cab.texto(QStringLiteral("lbPeriodo"), trimestral ? QStringLiteral("TRIMESTRE") : QStringLiteral("UNIDADE"),
              {132, 14, 22, 5})
        .negrito();
    cab.texto(QStringLiteral("Periodo"), c.periodo, {154, 14, 40, 5});
    cab.texto(QStringLiteral("lbAno"), QStringLiteral("ANO"), {196, 14, 10, 5}).negrito();
    cab.texto(QStringLiteral("Ano"), QString::number(c.ano), {206, 14, 20, 5});

    // The columns fill the 277 width used by the title: 70 for the name and 10 * 12 for the marks
    // put xObs at 190, and the remaining 87 split seven ways gives about 12.4 per remark.
    const double xNotas = 70, lNota = 12, xObs = xNotas + 10 * lNota, lObs = (277 - xObs) / 7;
    Relatorio::Banda &col = r->colunas();
    col.caixa(QStringLiteral("cxNome"), {0, 0, xNotas, 22});
    col.texto(QStringLiteral("lbNome"), QStringLiteral("NOME DO ALUNO"), {1, 9, xNotas - 2, 5}).negrito();
    col.caixa(QStringLiteral("cxNotas"), {xNotas, 0, 10 * lNota, 22});
    col.texto(QStringLiteral("lbNotas"), QStringLiteral("NOTAS"), {xNotas, 1, 10 * lNota, 5}).negrito().alinha(Qt::AlignCenter);
    // All ten heads are placed even when the class has fewer subjects; an unused one prints as
    // blanks.
    for (int i = 0; i < 10; ++i)
        col.texto(QStringLiteral("D%1").arg(i + 1), CabecaColuna(c.colunas[size_t(i)].abreviatura),
                  {xNotas + i * lNota, 12, lNota, 5})
            .alinha(Qt::AlignCenter);
    // The seven texts must match the count in both loops over the remark columns. The line breaks
    // within words are set by hand to suit the narrow boxes.
    const char *const observacoes[] = {"Não cumpre com as atividades propostas",
                                       "Não é parti-\ncipativo\n(disperso)",
                                       "Não tem bom comporta-\nmento",
                                       "Apresenta dificul-\ndade em entender o conteúdo",
                                       "Não interage com o outro",
                                       "Não traz material solicitado pelo professor",
                                       "Não acom-\npanha o rendimen-\nto na sala"};
    for (int j = 0; j < 7; ++j) {
        const QRectF caixa(xObs + j * lObs, 0, lObs, 22);
        col.caixa(QStringLiteral("cxObs%1").arg(j + 1), caixa);
        col.texto(QStringLiteral("lbObs%1").arg(j + 1), QString::fromUtf8(observacoes[j]), caixa.adjusted(0.5, 0.5, -0.5, -0.5))
            .fonte(5.5)
            .alinha(Qt::AlignCenter)
            .estica();
    }
    col.altura(22);

    Relatorio::Banda &det = r->detalhe();
    det.altura(5);
    det.caixa(QStringLiteral("cxAluno"), {0, 0, xNotas, 5});
    det.campo(QStringLiteral("aluno"), QStringLiteral("aluno"), {1, 0, xNotas - 1, 5});
    // Uses the same offsets and widths as the heads, so a change in one has to be made in the
    // other. The field name is also the key under which MontaPlanilha stored the cell.
    for (int i = 1; i <= 10; ++i) {
        const QString campo = CampoPlanilha(i);
        det.caixa(QStringLiteral("cx") + campo, {xNotas + (i - 1) * lNota, 0, lNota, 5});
        det.campo(campo, campo, {xNotas + (i - 1) * lNota, 0, lNota, 5})
            .alinha(Qt::AlignCenter)
            .cor([campo, media = c.media](const Relatorio::Ambiente &a) {
                // The colour is judged from the cell's text, so it is the mark as printed to one
                // decimal that is compared, not the stored one. media is in hundredths, 500
                // standing for 5. It is copied into the lambda so that drawing does not depend on
                // c still existing.
                return CelulasImpressas::cor(
                    CelulasImpressas::abaixoSemTolerancia(CelulasImpressas::centesimos(a.valor(campo)), media));
            });
    }
    // No field goes into these boxes, so they print empty on every line.
    for (int j = 0; j < 7; ++j)
        det.caixa(QStringLiteral("cxObsLinha%1").arg(j + 1), {xObs + j * lObs, 0, lObs, 5});
    r->dados(linhas);
    return r;
}

TF_PlanilhaNotas::TF_PlanilhaNotas(QWidget *pai, const QString &conexao)
    : JanelaPlanilhaTurma(pai, conexao, QStringLiteral("Unidades/trimestre/Bimestre"), QStringLiteral("Visualizar"),
                          QStringLiteral("Cancelar"))
{
    setObjectName(QStringLiteral("F_PlanilhaNotas"));
    setWindowTitle(QStringLiteral("Planilha de notas trimestrais"));
}

void TF_PlanilhaNotas::aoMostrar()
{
    TContextoTrabalho &ctx = Contexto();
    ctx.AnoConsulta = ctx.AnoBase;
    CarregaParametrosAno(conexao(), true);
    // The type has to be known before the buttons are made. It is kept because imprime later
    // chooses the wording of the headings by it.
    m_tipo = TipoPeriodoAno(db(), ctx.AnoBase);
    definePeriodos(PeriodosDoTipo(m_tipo));
}

void TF_PlanilhaNotas::imprime()
{
    // Tested before monta, so the button and progress bar have not been touched yet and need no
    // restoring.
    if (Turma().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a turma!"), this);
        return;
    }
    const int ano = Contexto().AnoBase;
    CabecalhoPlanilha c;
    c.turno = DadosImpressao::turno(db(), ano, Turma());
    // There is a period ticked from the start: PeriodosDoTipo gives a non-empty list for every
    // type, and definePeriodos ticks the first.
    const int periodo = Periodo->checkedId();
    m_linhas = monta([periodo](const DadosImpressao::NotasAlunos &d, const QString &a, const QString &disc,
                               const QVariantMap *n) { return CelulaPlanilhaNotas(d, a, disc, n, periodo); });
    ordenaPorNome(m_linhas);
    // Must come before the checks below, because monta left the print button disabled and both
    // early returns would leave it so.
    terminaEspera();
    // Tested before the empty list, so that a failed read of the marks is not reported as a class
    // without students.
    if (!dados().ok) {
        Mensagens::erro(QStringLiteral("Não foi possivel gerar o relatório"), this);
        return;
    }
    if (m_linhas.isEmpty()) {
        Mensagens::informa(QStringLiteral("Não existem alunos matrículados nesta turma!"), this);
        return;
    }
    c.empresa = ListaImpressa::escola(db()).Empresa;
    c.tipo = m_tipo;
    c.turma = EdTurma->text();
    c.periodo = textoPeriodo();
    c.ano = ano;
    c.media = DadosNotas::parametrosAno(db(), ano).media;
    // These are the columns monta read for m_linhas, so head D1 and field dn1 belong to the same
    // subject.
    c.colunas = colunas();
    mostraPrevia(TF_PlanilhaNotas1(m_linhas, c));
}
