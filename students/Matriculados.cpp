/*
 * Builds the list of students enrolled in a chosen year, optionally limited to one class and to
 * enrolments before or from a base date. BtImprimirClick calls Relacao, which has
 * MontaListaMatriculados fill and sort tblalunos and then passes the rows to one of two layouts:
 * the general enrolment list, or ListaModalidades with a tick under the teaching mode. A missing
 * base date or a query without a result stops the chain with a null report. ListaModalidades is a
 * free function that depends only on the database and the rows it is given.
 */
#include "Matriculados.h"

#include "Contexto.h"
#include "DadosListas.h"
#include "EditData.h"
#include "ListaImpressa.h"
#include "ListagemMatriculados.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QSpinBox>

TF_Listmatriculados::TF_Listmatriculados(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_Listmatriculados"), QStringLiteral("Listagem de Alunos Matriculados"), conexao, pai)
{
    EditAno = new QSpinBox(this);
    EditAno->setObjectName(QStringLiteral("EditAno"));
    EditAno->setRange(2000, 2100);
    // A working year outside the range is pulled to the nearest end, so 0 becomes 2000.
    EditAno->setValue(qBound(2000, Contexto().AnoBase, 2100));
    // The class field asks for the year through this function, so it follows the value in EditAno
    // and not the working year. EditAno has to exist before the function is called.
    EditTurma = CampoTurma(conexao, [this] { return EditAno->value(); }, this);
    linha(QStringLiteral("Selecione a Turma"), {EditTurma});
    linha(QStringLiteral("Ano"), {EditAno});
    EditData = new TXDBDateEdit(this);
    EditData->setObjectName(QStringLiteral("EditData"));
    // The base date starts as the school's datacenso. If that is empty the date is invalid, and
    // the two date filters are refused until the user enters one.
    EditData->setData(ListaImpressa::escola(db()).valor(QStringLiteral("datacenso")).toDate());
    linha(QStringLiteral("Data base"), {EditData});
    RadioFiltro = opcoes(QStringLiteral("Filtrar pela data de matrícula"), QStringLiteral("RadioFiltro"),
                         {QStringLiteral("Sem filtro"), QStringLiteral("Matriculados antes da data base"),
                          QStringLiteral("Matriculados após a data base")},
                         0, true);
    RadioOrdem = opcoes(QStringLiteral("Selecione a Ordem"), QStringLiteral("RadioOrdem"),
                        {QStringLiteral("Código"), QStringLiteral("Aluno")});
    CheckModalidade = new QCheckBox(QStringLiteral("Relação com alunos com modalidade de ensino"), this);
    CheckModalidade->setObjectName(QStringLiteral("CheckModalidade"));
    linha(CheckModalidade);
    BtImprimir = botao(QStringLiteral("Imprimir Relação"), QStringLiteral("BtImprimir"));
    BtFecha = botao(QStringLiteral("Fecha"), QStringLiteral("BtFecha"));
    connect(BtImprimir, &QPushButton::clicked, this, &TF_Listmatriculados::BtImprimirClick);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);

    tblalunos = new TabelaMemoria(this);
    tblalunos->setObjectName(QStringLiteral("tblalunos"));
    const QMetaType texto = QMetaType::fromType<QString>(), data = QMetaType::fromType<QDate>();
    for (const char *c : {"codigo", "aluno", "turma", "modalidade", "cadastrado", "Localizacao", "RG", "ExpedidorRG",
                          "CertidaoNascimento", "LivroRegistro", "FolhaRegistro"})
        tblalunos->defineCampo(QLatin1String(c), texto);
    for (const char *c : {"datamatricula", "DataNasc", "DataExpRG"})
        tblalunos->defineCampo(QLatin1String(c), data);
}

// The query runs before the table is emptied, so when it gives no result the rows of the previous
// run remain; the caller must not use them after a false return.
bool TF_Listmatriculados::MontaListaMatriculados()
{
    const int filtro = escolha(RadioFiltro);
    if (filtro != 0 && !EditData->Data().isValid()) {
        Mensagens::avisa(QStringLiteral("Informe a data base."), this);
        return false;
    }
    const int ano = EditAno->value();
    // The class restriction of the current user is built for the chosen year. Its values go into
    // the same map as the other parameters, and its SQL is added at the end of the WHERE clause.
    const CondicaoSql restricao = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("tmatricula1.Turma"));
    QVariantMap valores = DadosListas::valores(restricao);
    valores.insert(QStringLiteral("Tilsar"), ano);
    // The left joins keep an enrolment in the list even when its class or student record is
    // missing. Every added condition relies on the spaces at the ends of the pieces and on the
    // WHERE already being there.
    QString sql = QStringLiteral("Select tmatricula1.Aluno as codigo, tmatricula1.Aluno1 as aluno, tturma.descricao as turma, "
                                 "tmatricula1.modalidade, tmatricula1.datamatricula, ")
                  + TF_Listmatricula::ColunasCadastro
                  + QStringLiteral(" From tmatricula1 left join tturma on tturma.codigo = tmatricula1.Turma "
                                   "left join taluno on taluno.Codigo = tmatricula1.Aluno Where tmatricula1.Ano=:Tilsar ");
    if (!EditTurma->vazio()) {
        sql += QStringLiteral("And tmatricula1.Turma=:Turma ");
        valores.insert(QStringLiteral("Turma"), EditTurma->codigo());
    }
    if (filtro != 0) {
        // The two options do not overlap: an enrolment made on the base date itself belongs to the
        // second. One without a date matches neither, because a comparison with NULL is not true
        // in SQL.
        sql += filtro == 1 ? QStringLiteral(" and tmatricula1.datamatricula < :datamat ")
                           : QStringLiteral(" and tmatricula1.datamatricula >= :datamat ");
        valores.insert(QStringLiteral("datamat"), EditData->Data());
    }
    auto q = leLista(sql + restricao.sql, valores, Relatorio::mensagemVazia());
    if (!q)
        return false;
    tblalunos->Close();
    tblalunos->EmptyTable();
    for (const QVariantMap &l : DadosListas::linhas(*q))
        DadosListas::acrescenta(*tblalunos, l);
    DadosListas::reordena(*tblalunos, {escolha(RadioOrdem) == 0 ? QStringLiteral("codigo") : QStringLiteral("aluno")});
    return true;
}

std::unique_ptr<Relatorio> TF_Listmatriculados::Relacao()
{
    if (!MontaListaMatriculados())
        return nullptr;
    if (CheckModalidade->isChecked())
        return ListaModalidades(db(), DadosListas::linhas(*tblalunos));
    // The listing type is set in the shared context just before the general list is built; the
    // teaching-mode layout does not set it.
    Contexto().TipoListagem = QStringLiteral("M");
    return TF_Listmatricula::Lista(db(), QStringLiteral("Listagem de Alunos Matriculados"), DadosListas::linhas(*tblalunos));
}

void TF_Listmatriculados::BtImprimirClick() { mostraPrevia(Relacao()); }

std::unique_ptr<Relatorio> ListaModalidades(const QSqlDatabase &db, const QList<QVariantMap> &linhas)
{
    auto r = ListaImpressa::nova(QStringLiteral("RELAÇÃO DE ALUNOS - MODALIDADE DE ENSINO"), db);
    r->escola(ListaImpressa::escola(db));   // with the third header line and the right logo
    ListaImpressa::colunas(*r, {{"CÓDIGO", "codigo", 18}, {"ALUNO", "aluno", 85}, {"TURMA", "turma", 40}});
    r->colunas().texto(QStringLiteral("cab_modalidade"), QStringLiteral("MODALIDADE"), {143, 0, 25, 5}).negrito();
    // The columns end at 18 + 85 + 40 = 143, where the MODALIDADE heading starts; with its width
    // of 25 it ends at 168. The three boxes follow at 170, 177 and 184.
    double x = 170;
    for (const char *m : {"P", "H", "R"}) {
        const QString letra = QLatin1String(m);
        r->colunas().texto(QStringLiteral("cab_") + letra, letra, {x, 0, 5, 5}).negrito().alinha(Qt::AlignCenter);
        // The 4 by 4 box is shifted by 0.5 to sit in the middle of the 5 by 5 cell that holds the
        // letter above and the X.
        r->detalhe().caixa(QStringLiteral("box") + letra, {x + 0.5, 0.5, 4, 4});
        r->detalhe()
            .calculo(QStringLiteral("chk") + letra,
                     [letra](const Relatorio::Ambiente &a) -> QString {
                         return a.texto(QStringLiteral("modalidade")) == letra ? QStringLiteral("X") : QString();
                     },
                     {x, 0, 5, 5})
            .alinha(Qt::AlignCenter);
        x += 7;
    }
    r->dados(linhas);
    return r;
}
