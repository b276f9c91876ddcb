/*
 * Sums each student's marks over the first n periods and prints the sums next to the points still
 * missing. imprime drives the flow: MontaSomaNotas hands CelulaSomaNotas to monta as the cell
 * function, FaltamPontos reads the finished cells back and adds the missing points to the same
 * rows, and RelatoSomaNotas lays the rows out. The rows stay in m_linhas between these steps, so
 * their order matters. Marks and targets are whole hundredths, turned into text with one decimal
 * at the end.
 */
#include "SomaNotas.h"

#include "CelulasImpressas.h"
#include "Contexto.h"
#include "LayoutNotas.h"
#include "Mensagens.h"
#include "ParametrosAno.h"
#include "Relatorio.h"
#include "TextosResultado.h"

#include <QButtonGroup>

namespace {

// Pads the number to two digits: 1 gives "f01", 10 gives "f10". FaltamPontos writes under this key
// and the report reads it.
QString campoFalta(int c) { return QStringLiteral("f%1").arg(c, 2, 10, QLatin1Char('0')); }

} // namespace

QString CelulaSomaNotas(const DadosImpressao::NotasAlunos &dados, const QString &aluno, const QString &disciplina,
                        const QVariantMap *nota, int periodos)
{
    // Tested before the exemption, so an exempt subject without a grade row stays empty.
    if (!nota)
        return {};
    int soma = 0;
    // With two periods, marks of 7.0 and 6.5 add 700 + 650 = 1350 hundredths.
    for (int k = 1; k <= periodos; ++k)
        soma += CelulasImpressas::centesimos(nota->value(QStringLiteral("Nota%1").arg(k))).value_or(0);
    // The code is looked up trimmed and in upper case, so dispensas must hold it in that form.
    if (dados.dispensas(aluno).contains(disciplina.trimmed().toUpper()))
        return TextosResultado::DispensaPlanilha;
    return CelulasImpressas::umaDecimal(soma);
}

int AlvoSomaNotas(int media, int periodos)
{
    // A pass mark of 600 over 3 periods gives 1800; a pass mark of 0 over 2 periods gives 1000.
    return (media == 0 ? 500 : media) * periodos;
}

void FaltamPontos(QList<QVariantMap> &linhas, int alvo)
{
    for (QVariantMap &m : linhas)
        for (int c = 1; c <= 10; ++c) {
            // Works from the printed cell, not from the marks, so the two printed lines agree:
            // 13.5 against a target of 18.0 leaves 4.5.
            const std::optional<int> soma = CelulasImpressas::centesimos(m.value(CampoPlanilha(c)));
            // The key is written even when nothing is missing. *soma is read just on the true
            // branch, so abaixoSemTolerancia must be false for a cell without a number.
            m.insert(campoFalta(c), CelulasImpressas::abaixoSemTolerancia(soma, alvo)
                                        ? CelulasImpressas::umaDecimal(alvo - *soma)
                                        : QString());
        }
}

std::unique_ptr<Relatorio> RelatoSomaNotas(const QList<QVariantMap> &linhas, const CabecalhoSomaNotas &c)
{
    auto r = LayoutNotas::novo(QStringLiteral("Relatório Cumulativo de Notas"), 8);
    // The label column and ten subject columns fill the width of the box: 46 + 10 * 14.4 = 190.
    const double xCol = 46, lCol = 14.4;
    Relatorio::Banda &det = r->detalhe();
    det.texto(QStringLiteral("lbAluno"), QStringLiteral("ALUNO:"), {0, 1, 14, 5}).negrito();
    det.campo(QStringLiteral("aluno"), QStringLiteral("aluno"), {14, 1, 100, 5}).negrito();
    det.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA:"), {0, 6, 14, 5}).negrito();
    det.texto(QStringLiteral("Turma"), c.turma, {14, 6, 90, 5});
    det.texto(QStringLiteral("lbRef"), QStringLiteral("REF.:"), {110, 6, 12, 5}).negrito();
    det.texto(QStringLiteral("Ref"), c.referencia, {122, 6, 68, 5});
    det.texto(QStringLiteral("lbDisciplinas"), QStringLiteral("DISCIPLINAS"), {0, 12, xCol, 5}).negrito();
    det.texto(QStringLiteral("lbSoma"), QStringLiteral("SOMA DAS NOTAS"), {0, 17, xCol, 5}).negrito();
    det.texto(QStringLiteral("lbFaltam"), QStringLiteral("QTD PONTOS QUE FALTAM"), {0, 22, xCol, 5}).negrito();
    for (int i = 1; i <= 10; ++i) {
        const double x = xCol + (i - 1) * lCol;
        // The column array counts from 0, the field names from 1.
        det.texto(QStringLiteral("D%1").arg(i), c.colunas[size_t(i - 1)].abreviatura, {x, 12, lCol, 5})
            .negrito()
            .alinha(Qt::AlignCenter);
        det.campo(CampoPlanilha(i), CampoPlanilha(i), {x, 17, lCol, 5}).alinha(Qt::AlignCenter);
        det.campo(campoFalta(i), campoFalta(i), {x, 22, lCol, 5}).alinha(Qt::AlignCenter);
    }
    // The box spans 11.5 to 27.5, around the three lines printed from 12 to 27; the band height of
    // 31 leaves a gap before the next student.
    det.caixa(QStringLiteral("cxBloco"), {0, 11.5, 190, 16});
    det.altura(31);
    Relatorio::Banda &rod = r->rodapePagina();
    rod.data(QStringLiteral("lbData"), {0, 0, 22, 5});
    rod.hora(QStringLiteral("lbHora"), {22, 0, 15, 5});
    rod.pagina(QStringLiteral("lbPagina"), {140, 0, 50, 5}).alinha(Qt::AlignRight);
    r->dados(linhas);
    return r;
}

TF_SomaNotas::TF_SomaNotas(QWidget *pai, const QString &conexao)
    : JanelaPlanilhaTurma(pai, conexao, QStringLiteral("Unidades/trimestre"), QStringLiteral("Imprimir"),
                          QStringLiteral("Fecha"))
{
    setObjectName(QStringLiteral("F_SomaNotas"));
    setWindowTitle(QStringLiteral("Relatório Cumulativo de Notas "));
    // The order counts: MontaSomaNotas takes the checked button's id as the number of periods to
    // add.
    definePeriodos({QStringLiteral("1º Bimestre"), QStringLiteral("1º e 2º Bimestre"), QStringLiteral("1º a 3º Bimestre"),
                    QStringLiteral("1º a 4º Bimestre"), QStringLiteral("1º a 5º Bimestre")});
}

void TF_SomaNotas::aoMostrar()
{
    Contexto().AnoConsulta = Contexto().AnoBase;
    CarregaParametrosAno(conexao(), true);
    Periodo->button(1)->setChecked(true);
}

void TF_SomaNotas::MontaSomaNotas()
{
    // The same n limits the sum and multiplies the target; otherwise the missing points would
    // compare different spans.
    const int n = Periodo->checkedId();
    m_linhas = monta([n](const DadosImpressao::NotasAlunos &d, const QString &a, const QString &disc,
                         const QVariantMap *nota) { return CelulaSomaNotas(d, a, disc, nota, n); });
    FaltamPontos(m_linhas, AlvoSomaNotas(DadosNotas::parametrosAno(db(), Contexto().AnoBase).media, n));
    terminaEspera();
}

void TF_SomaNotas::imprime()
{
    if (Turma().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a turma!"), this);
        return;
    }
    const QString turno = DadosImpressao::turno(db(), Contexto().AnoBase, Turma());
    MontaSomaNotas();
    // Tested before the empty list, so that a failed read is not reported as a class without
    // students.
    if (!dados().ok) {
        Mensagens::erro(QStringLiteral("Não foi possivel gerar o relatório"), this);
        return;
    }
    if (m_linhas.isEmpty()) {
        Mensagens::informa(QStringLiteral("Não existem alunos matrículados nesta turma!"), this);
        return;
    }
    CabecalhoSomaNotas c;
    c.turma = EdTurma->text() + u'/' + turno;
    c.referencia = textoPeriodo();
    c.colunas = colunas();
    mostraPrevia(RelatoSomaNotas(m_linhas, c));
}
