/*
 * Lists the students who were enrolled in one year and are not in another. Relacao turns the two
 * years and the order into one query, renames the columns of the rows to those of the enrolment
 * list and lets TF_Listmatricula::Lista build the report, which BtVisualizarClick previews. A null
 * report means there is nothing to preview.
 */
#include "NaoMatriculados.h"

#include "Contexto.h"
#include "DadosListas.h"
#include "ListagemMatriculados.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QSpinBox>

TF_ListNMatriculados::TF_ListNMatriculados(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_ListNMatriculados"), QStringLiteral("Listagem de alunos não matriculados"), conexao,
                   pai)
{
    auto ano = [this](QSpinBox *&s, const QString &nome, const QString &rotulo, int valor) {
        s = new QSpinBox(this);
        s->setObjectName(nome);
        s->setRange(2000, 2100);
        // Keeps the starting value inside the range of the box: a base year of 2000 would give a
        // reference year of 1999, shown as 2000.
        s->setValue(qBound(2000, valor, 2100));
        linha(rotulo, {s});
    };
    ano(EditAno, QStringLiteral("EditAno"), QStringLiteral("Ano Letivo"), Contexto().AnoBase);
    ano(EditAnoReferencia, QStringLiteral("EditAnoReferencia"), QStringLiteral("Ano referência"), Contexto().AnoBase - 1);
    RadioOrdem = opcoes(QStringLiteral("Selecione a Ordem"), QStringLiteral("RadioOrdem"),
                        {QStringLiteral("Código"), QStringLiteral("Aluno")});
    BtVisualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtCancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("BtCancelar"));
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_ListNMatriculados::BtVisualizarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::close);
}

std::unique_ptr<Relatorio> TF_ListNMatriculados::Relacao()
{
    const int ano = EditAno->value(), referencia = EditAnoReferencia->value();
    if (ano == referencia) {
        Mensagens::avisa(QStringLiteral("Anos não podem ser iguais!"), this);
        return nullptr;
    }
    // a teacher sees the students of the classes taught in the reference year
    const CondicaoSql restricao = RestricaoProfessor::doUsuario(referencia).turma(QStringLiteral("Turma"));
    QVariantMap valores = DadosListas::valores(restricao);
    valores.insert(QStringLiteral("ano"), ano);
    valores.insert(QStringLiteral("ano1"), referencia);
    valores.insert(QStringLiteral("ativo"), QStringLiteral("A"));
    // The aliases shift the names: aluno is the code and aluno1 the student's name, so "order by
    // Aluno" sorts by code. The teacher's restriction must stay inside the second subquery, where
    // Turma is the class of the reference year's enrolment.
    const QString sql =
        QStringLiteral("Select codigo as aluno,aluno as aluno1, ") + TF_Listmatricula::ColunasCadastro
        + QStringLiteral(" From taluno Where codigo not in ( select aluno from tmatricula1 where Ano=:ano ) "
                         " and codigo in ( select aluno from tmatricula1 where Ano=:ano1 ")
        + restricao.sql
        + QStringLiteral(") "
                         " and (  (codigo in (Select aluno from tsituacao where Ativo = :ativo and ano = :ano)) or "
                         "(codigo not in (Select aluno from tsituacao))  ) ")
        + (escolha(RadioOrdem) == 0 ? QStringLiteral(" order by Aluno ") : QStringLiteral(" order by Aluno1 "));
    auto q = leLista(sql, valores, Relatorio::mensagemVazia());
    if (!q)
        return nullptr;
    QList<QVariantMap> linhas = DadosListas::linhas(*q);
    for (QVariantMap &l : linhas) {
        // The code has to leave "aluno" before the name moves in, or it would be overwritten:
        // aluno 15 and aluno1 ANA become codigo 15 and aluno ANA.
        l.insert(QStringLiteral("codigo"), l.take(QStringLiteral("aluno")));
        l.insert(QStringLiteral("aluno"), l.take(QStringLiteral("aluno1")));
    }
    Contexto().TipoListagem = QStringLiteral("N");
    return TF_Listmatricula::Lista(db(), QStringLiteral("Listagem de Alunos Não Matriculados"), linhas);
}

void TF_ListNMatriculados::BtVisualizarClick() { mostraPrevia(Relacao()); }
