/*
 * Provides two birthday listings: TF_Aniversario by month of birth and TF_PeriodoAnive between two
 * dates. Both follow the same path: read the form, build one SQL statement with its bound values,
 * run it through leLista() and lay the result out as a report, with null meaning there is nothing
 * to preview. They share restricao(), which narrows the students when the user is a teacher. The
 * text it returns has to be added before ORDER BY, and its values must be bound along with the
 * form's own.
 */
#include "Aniversario.h"

#include "Contexto.h"
#include "DadosListas.h"
#include "EditData.h"
#include "ListaImpressa.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

namespace {

// A teacher lists only the students of the classes taught in the year.
CondicaoSql restricao(int ano)
{
    // When the user has no class restriction the result is an empty condition. Callers can then
    // add its text and values without asking who is logged in.
    const CondicaoSql turmas = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("Turma"));
    if (turmas.vazia())
        return {};
    Valores valores = turmas.valores;
    // The year has a parameter name of its own because the callers may bind :ano in the same
    // statement for their "enrolled" option.
    valores.insert(QStringLiteral(":rp_anomat"), ano);
    // The class condition is placed right behind the year inside the subquery, so it has to bring
    // its own leading "and". Year and class are thus tested on the same enrolment row: a student
    // who was in the teacher's class in another year does not pass.
    return {QStringLiteral(" and taluno.Codigo in (select Aluno from tmatricula1 where Ano = :rp_anomat") + turmas.sql
                + QStringLiteral(")"),
            valores};
}

} // namespace

TF_Aniversario::TF_Aniversario(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_Aniversario"), QStringLiteral("Listagem de Aniversariantes"), conexao, pai)
{
    EditMes = new QSpinBox(this);
    EditMes->setObjectName(QStringLiteral("EditMes"));
    EditMes->setRange(1, 12);
    EditMes->setValue(1);
    linha(QStringLiteral("Mês"), {EditMes});
    RadioOrdem = opcoes(QStringLiteral("Selecione a Ordem"), QStringLiteral("RadioOrdem"),
                        {QStringLiteral("Código"), QStringLiteral("Nome")}, 1);
    CheckMatriculados = new QCheckBox(QStringLiteral("Somente alunos matriculados"), this);
    CheckMatriculados->setObjectName(QStringLiteral("CheckMatriculados"));
    linha(CheckMatriculados);
    BtVisualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    // the PDF is saved from the preview ("Salvar PDF")
    BtPdf = botao(QStringLiteral("Gera PDF"), QStringLiteral("BtPdf"), QStringLiteral("Visualiza a lista para salvar em PDF"));
    BtFechar = botao(QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_Aniversario::BtVisualizarClick);
    connect(BtPdf, &QPushButton::clicked, this, &TF_Aniversario::BtVisualizarClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

std::unique_ptr<Relatorio> TF_Aniversario::Relacao()
{
    const int ano = Contexto().AnoBase;
    const CondicaoSql r = restricao(ano);
    // The map starts with the values of the teacher's restriction, and the form's own are added to
    // it. For an unrestricted user it holds just the latter.
    QVariantMap valores = DadosListas::valores(r);
    valores.insert(QStringLiteral("MES"), EditMes->value());
    // Comparing the month alone ignores the year: with 3 chosen, births on 2010-03-05 and
    // 2015-03-20 both match. A student without a birth date never does, as Month(NULL) is NULL.
    QString sql = QStringLiteral("Select Codigo, Aluno, DataNasc, Endereco, Bairro, Cidade, Estado, Telefone From taluno "
                                 "Where (Month(datanasc) = :MES)");
    // This option and the teacher's restriction are independent conditions, and with both in force
    // a student must meet both.
    if (CheckMatriculados->isChecked()) {
        sql += QStringLiteral(" and taluno.Codigo in (Select Aluno From tmatricula1 where tmatricula1.Aluno = taluno.Codigo "
                              "and Ano = :ano)");
        valores.insert(QStringLiteral("ano"), ano);
    }
    // The restriction continues the WHERE part and the sort has to close the statement, so this
    // order is fixed.
    sql += r.sql + (escolha(RadioOrdem) == 1 ? QStringLiteral(" ORDER BY Aluno") : QStringLiteral(" ORDER BY Codigo"));
    auto q = leLista(sql, valores, QStringLiteral("Não tem aniversariantes para esse mês."));
    if (!q)
        return nullptr;
    auto rel = ListaImpressa::nova(QStringLiteral("Listagem dos Aniversáriantes do Mês"), db(), ListaImpressa::Orientacao::Paisagem);
    // The widths add up to 16 + 75 + 32 + 55 + 35 = 213, the x position of the city column below.
    // The city is 40 wide, so the telephone starts at 253.
    ListaImpressa::colunas(*rel, {{"Cód.", "Codigo", 16},
                                  {"Aluno", "Aluno", 75},
                                  {"Data de Nascimento", "DataNasc", 32},
                                  {"Endereço", "Endereco", 55},
                                  {"Bairro", "Bairro", 35}});
    rel->colunas().texto(QStringLiteral("cab_Cidade"), QStringLiteral("Cidade"), {213, 0, 40, 5}).negrito();
    rel->detalhe().calculo(QStringLiteral("Cidade"),
                           [](const Relatorio::Ambiente &a) -> QString {
                               // City and state share one column, and the dash appears only with a
                               // state: "Recife" and "PE" print as "Recife - PE", while an empty
                               // state leaves "Recife".
                               const QString estado = a.texto(QStringLiteral("Estado"));
                               return a.texto(QStringLiteral("Cidade")) + (estado.isEmpty() ? QString() : QStringLiteral(" - ") + estado);
                           },
                           {213, 0, 40, 5});
    rel->colunas().texto(QStringLiteral("cab_Telefone"), QStringLiteral("Telefone"), {253, 0, 0, 5}).negrito();
    rel->detalhe().campo(QStringLiteral("Telefone"), QStringLiteral("Telefone"), {253, 0, 0, 5});
    ListaImpressa::contagem(*rel, QStringLiteral("Quantidade de Registros:"));
    rel->dados(*q);
    return rel;
}

// Serves both the view and the PDF button. A null report is passed on unchanged.
void TF_Aniversario::BtVisualizarClick() { mostraPrevia(Relacao()); }

TF_PeriodoAnive::TF_PeriodoAnive(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_PeriodoAnive"), QStringLiteral("Alunos com data de nascimento no período"), conexao, pai)
{
    EditInicio = new TXDBDateEdit(this);
    EditInicio->setObjectName(QStringLiteral("EditInicio"));
    EditFim = new TXDBDateEdit(this);
    EditFim->setObjectName(QStringLiteral("EditFim"));
    linha(QStringLiteral("Período"), {EditInicio, new QLabel(QStringLiteral("a"), this), EditFim});
    CheckMatriculados = new QCheckBox(QStringLiteral("Somente alunos matriculados no ano letivo"), this);
    CheckMatriculados->setObjectName(QStringLiteral("CheckMatriculados"));
    linha(CheckMatriculados);
    BtVisualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtFechar = botao(QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_PeriodoAnive::BtVisualizarClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

std::unique_ptr<Relatorio> TF_PeriodoAnive::Filtro()
{
    const QDate inicio = EditInicio->Data(), fim = EditFim->Data();
    // The dates are checked before the query is built, so a refused period never reaches the
    // database.
    if (!periodoValido(inicio, fim))
        return nullptr;
    const int ano = Contexto().AnoBase;
    const CondicaoSql r = restricao(ano);
    QVariantMap valores = DadosListas::valores(r);
    // Both comparisons in the statement include their limit, so the same date in both fields asks
    // for the births of that single day.
    valores.insert(QStringLiteral("vdat"), inicio);
    valores.insert(QStringLiteral("vdet"), fim);
    // the class: the student's latest enrolment
    QString sql = QStringLiteral("Select Codigo, Aluno, DataNasc, (select concat(coalesce(m.Turma1, ''), ' - ', m.Ano) "
                                 "from tmatricula1 m where m.Aluno = taluno.Codigo order By m.Ano DESC limit 1) as Turma "
                                 "from taluno Where DataNasc>=:vdat and DataNasc<=:vdet ");
    // The option filters the students but leaves the class column alone, which shows the latest
    // enrolment of any year. With working year 2023, a student enrolled in 2023 and 2024 is listed
    // with the class of 2024.
    if (CheckMatriculados->isChecked()) {
        sql += QStringLiteral(" and Codigo in (Select Aluno From tmatricula1 where Ano = :ano)");
        valores.insert(QStringLiteral("ano"), ano);
    }
    // The birth date as second key settles the order of students with the same name.
    sql += r.sql + QStringLiteral(" order By Aluno, DataNasc");
    auto q = leLista(sql, valores, Relatorio::mensagemVazia());
    if (!q)
        return nullptr;
    auto rel = ListaImpressa::nova(QStringLiteral("RELAÇÃO DE ALUNOS PELA DATA DE NASCIMENTO"), db());
    rel->cabecalhoPagina().texto(QStringLiteral("lbPeriodo"),
                                 QStringLiteral("Período: ") + EditInicio->text() + QStringLiteral(" a ") + EditFim->text(),
                                 {0, 14, 120, 5});
    // 25 + 20 + 95 = 140, where the class column starts.
    ListaImpressa::colunas(*rel, {{"DATA", "DataNasc", 25}, {"CÓDIGO", "Codigo", 20}, {"ALUNO", "Aluno", 95}});
    rel->colunas().texto(QStringLiteral("cab_Turma"), QStringLiteral("TURMA"), {140, 0, 0, 5}).negrito();
    rel->detalhe().calculo(QStringLiteral("Turma"),
                           [](const Relatorio::Ambiente &a) -> QString {
                               // A student with no enrolment gets NULL from the subquery, read
                               // here as empty text. An enrolment whose Turma1 is null is not
                               // mistaken for that: coalesce() keeps the concat from turning NULL,
                               // and the column shows " - 2024".
                               const QString t = a.texto(QStringLiteral("Turma"));
                               return t.isEmpty() ? QStringLiteral("Não matriculado") : t;
                           },
                           {140, 0, 0, 5});
    rel->dados(*q);
    return rel;
}

void TF_PeriodoAnive::BtVisualizarClick() { mostraPrevia(Filtro()); }
