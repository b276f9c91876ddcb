/*
 * Gathers students in a table held in memory and prints their addresses, class, parents and
 * phones. Students enter one by one or as a whole year or class, and both ways meet in acrescenta,
 * which runs one select on taluno with the condition it is given and appends the rows found. The
 * grid, the removal buttons, the sorting and the report all work on that same table, so what is
 * printed is what the user has gathered. Removing a row takes it off the list and leaves the
 * register as it is.
 */
#include "Enderecos.h"

#include "Contexto.h"
#include "DadosListas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "TextosListas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>

namespace {
// The names must match the column aliases of the select in acrescenta; a new field has to be added
// in both places. The fields are all created as strings.
const char *const kCampos[] = {"Codigo", "Aluno",           "Endereco", "Bairro", "Cidade", "Cep", "Telefone",
                               "TelTrabalho", "MaeTelTrabalho", "RespTelTrabalho", "turma", "mae", "pai", "responsavel"};
} // namespace

TF_Enderecos::TF_Enderecos(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_Enderecos"), QStringLiteral("Relação de alunos - Endereços  e Telefones"), conexao, pai)
{
    TblEnderecos = new TabelaMemoria(this);
    TblEnderecos->setObjectName(QStringLiteral("TblEnderecos"));
    for (const char *c : kCampos)
        TblEnderecos->defineCampo(QLatin1String(c), QMetaType::fromType<QString>());
    // The fields have to be defined before the table is opened.
    TblEnderecos->Open();

    EditAluno = CampoAluno(conexao, this);
    BtAdiciona = new QPushButton(QStringLiteral("Adiciona"), this);
    BtAdiciona->setObjectName(QStringLiteral("BtAdiciona"));
    linha(QStringLiteral("Selecione o Aluno"), {EditAluno, BtAdiciona});
    // The year is passed as a function, so the field can ask for the current working year instead
    // of keeping the one from when the window was built.
    EditTurma = CampoTurma(conexao, [] { return Contexto().AnoBase; }, this);
    CheckBolsa = new QCheckBox(QStringLiteral("BOLSA FAMÍLIA"), this);
    CheckBolsa->setObjectName(QStringLiteral("CheckBolsa"));
    BtGera = new QPushButton(QStringLiteral("Gera"), this);
    BtGera->setObjectName(QStringLiteral("BtGera"));
    linha(QStringLiteral("Selecione a turma"), {EditTurma, CheckBolsa, BtGera});
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    Grade->setMinimumSize(760, 260);
    // The grid shows six of the fourteen fields; the others, such as the parents and the work
    // phones, are there for the report.
    m_modelo = new ModeloDataset(TblEnderecos, {QStringLiteral("Codigo"), QStringLiteral("Aluno"), QStringLiteral("turma"),
                                                QStringLiteral("Endereco"), QStringLiteral("Bairro"), QStringLiteral("Telefone")},
                                 this);
    m_modelo->defineTitulos({QStringLiteral("Código"), QStringLiteral("Aluno"), QStringLiteral("Turma"),
                             QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Telefone")});
    m_modelo->ligaGrade(Grade);
    linha(Grade);
    BtRemove = new QPushButton(QStringLiteral("Remove Selec"), this);
    BtRemove->setObjectName(QStringLiteral("BtRemove"));
    BtRemoveTodos = new QPushButton(QStringLiteral("Remove  Todos"), this);
    BtRemoveTodos->setObjectName(QStringLiteral("BtRemoveTodos"));
    linha(QString(), {BtRemove, BtRemoveTodos});
    // Push buttons in a dialog are auto-default, so without this Enter in a search field could
    // press one of them.
    for (QPushButton *b : {BtAdiciona, BtGera, BtRemove, BtRemoveTodos})
        b->setAutoDefault(false);
    RadioOrdem = opcoes(QStringLiteral("Ordem"), QStringLiteral("RadioOrdem"), {QStringLiteral("Código"), QStringLiteral("Nome")});
    BtImprimir = botao(QStringLiteral("Imprimir"), QStringLiteral("BtImprimir"));
    BtFecha = botao(QStringLiteral("Fecha"), QStringLiteral("BtFecha"));

    connect(BtAdiciona, &QPushButton::clicked, this, &TF_Enderecos::BtAdicionaClick);
    connect(BtRemove, &QPushButton::clicked, this, &TF_Enderecos::BtRemoveClick);
    connect(BtRemoveTodos, &QPushButton::clicked, this, &TF_Enderecos::BtRemoveTodosClick);
    connect(BtGera, &QPushButton::clicked, this, &TF_Enderecos::BtGeraClick);
    // idClicked comes from a click by the user and not from rows being added, so newly added rows
    // stay unsorted until the next click or until the report is built.
    connect(RadioOrdem, &QButtonGroup::idClicked, this, &TF_Enderecos::OrdemClick);
    connect(BtImprimir, &QPushButton::clicked, this, &TF_Enderecos::BtImprimirClick);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
}

// The condition is pasted into the statement as it stands, so callers write it with placeholders
// and pass what the user chose in valores. Rows are added to those already listed; nothing is
// cleared first.
bool TF_Enderecos::acrescenta(const QString &condicao, const QVariantMap &valores)
{
    QVariantMap v = valores;
    // Has a name of its own because the condition may carry its own :ano. A caller's value called
    // anoturma would be replaced here.
    v.insert(QStringLiteral("anoturma"), Contexto().AnoBase);
    // The class comes from the student's enrolment of the working year with the lowest Codigo.
    // With no such enrolment, or no description, the inner select gives null and the row shows
    // 'N/M'.
    const QString sql =
        QStringLiteral("select codigo as Codigo, aluno as Aluno, endereco as Endereco, bairro as Bairro, cidade as Cidade, "
                       "cep as Cep, telefone as Telefone, teltrabalho as TelTrabalho, maeteltrabalho as MaeTelTrabalho, "
                       "respteltrabalho as RespTelTrabalho, mae, pai, responsavel, "
                       "coalesce((select tturma.descricao from tturma, tmatricula1 where tturma.codigo = tmatricula1.turma "
                       "and tmatricula1.aluno = taluno.codigo and tmatricula1.ano = :anoturma order by tmatricula1.Codigo "
                       "limit 1), 'N/M') as turma from taluno where ")
        + condicao + QStringLiteral(" order by aluno");
    auto q = leLista(sql, v, QString());
    if (!q)
        return false;
    for (const QVariantMap &l : DadosListas::linhas(*q))
        DadosListas::acrescenta(*TblEnderecos, l);
    return true;
}

void TF_Enderecos::BtAdicionaClick()
{
    if (EditAluno->vazio())
        return;
    acrescenta(QStringLiteral("codigo = :codigo"), {{QStringLiteral("codigo"), EditAluno->codigo()}});
}

void TF_Enderecos::BtRemoveClick()
{
    // Delete acts on the table's current row, so there must be one.
    if (!TblEnderecos->IsEmpty())
        TblEnderecos->Delete();
}

void TF_Enderecos::BtRemoveTodosClick() { TblEnderecos->EmptyTable(); }

void TF_Enderecos::BtGeraClick()
{
    const bool comTurma = !EditTurma->vazio();
    if (!Mensagens::pergunta(comTurma ? QStringLiteral("Tem certeza que deseja gerar tabela para os alunos da turma ")
                                            + EditTurma->texto() + QStringLiteral(" ?")
                                      : QStringLiteral("Tem certeza que deseja gerar tabela para todos os alunos?"),
                             this))
        return;
    const int ano = Contexto().AnoBase;
    // The user's restriction by class is written against the Turma column of tmatricula1, because
    // it goes inside the inner select.
    const CondicaoSql restricao = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("Turma"));
    // The restriction's values go in first and insert replaces equal names, so its placeholders
    // must not be called ano, turma, participa or projeto.
    QVariantMap valores = DadosListas::valores(restricao);
    valores.insert(QStringLiteral("ano"), ano);
    QString condicao = QStringLiteral("codigo in (select Aluno from tmatricula1 where Ano = :ano");
    if (comTurma) {
        condicao += QStringLiteral(" and Turma = :turma");
        valores.insert(QStringLiteral("turma"), EditTurma->codigo());
    }
    // The restriction's text follows the previous condition directly, so it must be empty or bring
    // its own "and". With a class chosen the result reads: codigo in (select Aluno from
    // tmatricula1 where Ano = :ano and Turma = :turma, then the restriction, then the closing
    // bracket.
    condicao += restricao.sql + QStringLiteral(")");
    // These columns belong to taluno, so the test stays outside the inner select. The pattern
    // stops before the accented letter, so "Bolsa Família" and "BOLSA FAMILIA" both match.
    if (CheckBolsa->isChecked()) {
        condicao += QStringLiteral(" and ParticipaPSl = :participa and upper(ProjetoSocial) LIKE :projeto ");
        valores.insert(QStringLiteral("participa"), QStringLiteral("S"));
        valores.insert(QStringLiteral("projeto"), QStringLiteral("%BOLSA FAM%"));
    }
    acrescenta(condicao, valores);
}

void TF_Enderecos::OrdemClick()
{
    // The first option sorts by code; the other one, or no option at all, sorts by name.
    DadosListas::reordena(*TblEnderecos, {escolha(RadioOrdem) == 0 ? QStringLiteral("Codigo") : QStringLiteral("Aluno")});
}

std::unique_ptr<Relatorio> TF_Enderecos::Relacao()
{
    // Sorts again, because students may have been added since an order was last clicked.
    OrdemClick();
    QString titulo = QStringLiteral("RELAÇÃO DE ALUNOS - ENDEREÇOS / TELEFONES");
    if (CheckBolsa->isChecked())
        titulo += QStringLiteral(" (BOLSA FAMÍLIA");
    auto r = ListaImpressa::nova(titulo, db(), ListaImpressa::Orientacao::Paisagem);
    Relatorio::Escola escola = ListaImpressa::escola(db());   // with the third header line
    escola.logodireita.clear();
    r->escola(escola);
    // The widths add up to 18 + 80 + 65 + 40 + 45 + 25 = 273, which is why the page is landscape.
    ListaImpressa::colunas(*r, {{"CÓDIGO", "Codigo", 18}, {"ALUNO", "Aluno", 80}, {"ENDEREÇO", "Endereco", 65},
                                {"BAIRRO", "Bairro", 40}, {"CIDADE", "Cidade", 45}, {"CEP", "Cep", 25}});
    auto &d = r->detalhe();
    // Puts a bold label at x and its value right after it, at x + wr. The mother's value, for
    // instance, starts at 18 + 12 = 30 and ends at 140, short of the father's label at 145 on the
    // same line.
    auto par = [&d](const QString &id, const QString &rotulo, double x, double y, double wr, double wv, const QString &campo) {
        d.texto(QStringLiteral("lb_") + id, rotulo, {x, y, wr, 5}).negrito();
        d.campo(id, campo, {x + wr, y, wv, 5});
    };
    par(QStringLiteral("turma"), QStringLiteral("TURMA:"), 18, 5, 16, 90, QStringLiteral("turma"));
    par(QStringLiteral("mae"), QStringLiteral("MÃE:"), 18, 10, 12, 110, QStringLiteral("mae"));
    par(QStringLiteral("pai"), QStringLiteral("PAI:"), 145, 10, 10, 110, QStringLiteral("pai"));
    par(QStringLiteral("responsavel"), QStringLiteral("RESPONSÁVEL:"), 18, 15, 28, 110, QStringLiteral("responsavel"));
    d.calculo(QStringLiteral("Telefones"),
              [](const Relatorio::Ambiente &a) -> QString {
                  return TextosListas::telefones(a.texto(QStringLiteral("Telefone")), a.texto(QStringLiteral("TelTrabalho")),
                                                 a.texto(QStringLiteral("MaeTelTrabalho")),
                                                 a.texto(QStringLiteral("RespTelTrabalho")));
              },
              {18, 20, 0, 5});
    d.linha(QStringLiteral("lnAluno"), {0, 26, r->larguraUtil(), 0});
    // Has to hold the whole block of a student: the phones end at 20 + 5 = 25 and the separating
    // line lies at 26.
    d.altura(27);
    r->dados(DadosListas::linhas(*TblEnderecos));
    return r;
}

void TF_Enderecos::BtImprimirClick() { mostraPrevia(Relacao()); }
