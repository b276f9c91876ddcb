/*
 * Prints the students who use school transport, in one window by route and in another by class.
 * Both share a base window that creates the filters and buttons and, in alunos, completes and runs
 * the query. Each window's Relacao supplies the tables, joins and order, stops with null when
 * alunos returns none, and otherwise adds its own columns to a common report frame. The preview
 * button of the base window shows whatever Relacao returns.
 */
#include "TransporteEscolar.h"

#include "Contexto.h"
#include "DadosListas.h"
#include "ListaImpressa.h"
#include "TextosListas.h"

namespace {

// The list of transported students: its header line, its columns and the summary with the
// secretary's signature line and the count.
std::unique_ptr<Relatorio> listaTransportados(const QSqlDatabase &db, const QString &linha)
{
    // Only the parts common to both lists are made here. The caller still has to add the columns
    // and then the rows.
    auto r = ListaImpressa::nova(QStringLiteral("RELAÇÃO DE ALUNOS - TRANSPORTE ESCOLAR"), db,
                                 ListaImpressa::Orientacao::Paisagem);
    ListaImpressa::rotuloPagina(*r, QStringLiteral("Pág.:"));
    r->cabecalhoPagina().texto(QStringLiteral("lbLinha"), linha, {0, 14, 200, 5}).negrito();
    const QString secretario = ListaImpressa::escola(db).valor(QStringLiteral("Secretario")).toString();
    auto &s = r->sumario();
    s.linha(QStringLiteral("lnAssinatura"), {90, 14, 100, 0});
    s.texto(QStringLiteral("lbAssinatura"), QStringLiteral("ASSINATURA"), {90, 15, 100, 5}).alinha(Qt::AlignCenter);
    s.texto(QStringLiteral("Secretario"), secretario, {90, 20, 100, 5}).alinha(Qt::AlignCenter);
    ListaImpressa::contagem(*r, QStringLiteral("Total de alunos:"));
    return r;
}

// Two lines in one column: a field over another text.
void duasLinhas(Relatorio &r, const QString &titulo, double x, double largura, const QString &campo,
                const QString &idBaixo, Relatorio::FnTexto baixo)
{
    // The column name also serves as the id of the upper field and, after "cab_", of the heading,
    // so one report cannot use the same column twice here without repeating ids.
    r.colunas().texto(QStringLiteral("cab_") + campo, titulo, {x, 0, largura, 5}).negrito();
    r.detalhe().campo(campo, campo, {x, 0, largura, 5});
    // The lower text starts at 5, right under the field of height 5, and is computed for each row.
    // The two lines together need 10 units of height, which the callers provide for.
    r.detalhe().calculo(idBaixo, std::move(baixo), {x, 5, largura, 5}).fonte(8);
}

QString documentos(const Relatorio::Ambiente &a)
{
    return TextosListas::linhaDocumentos(a.texto(QStringLiteral("certidaonascimento")), a.texto(QStringLiteral("rg")),
                                         a.texto(QStringLiteral("cpf")));
}

QString endereco(const Relatorio::Ambiente &a) { return a.texto(QStringLiteral("Endereco")); }

} // namespace

TJanelaTransporte::TJanelaTransporte(const QString &nome, const QString &titulo, bool comRota, const QString &conexao,
                                     QWidget *pai)
    : TJanelaLista(nome, titulo, conexao, pai)
{
    // Without a route field EditRota is not set here, which is why alunos tests the pointer before
    // using it.
    if (comRota) {
        EditRota = CampoRota(conexao, this);
        linha(QStringLiteral("Selecione a Rota"), {EditRota});
    }
    // The year is given as a function, so it is read from the context when the field calls it and
    // is not fixed at the moment the window is built.
    EditTurma = CampoTurma(conexao, [] { return Contexto().AnoBase; }, this);
    linha(QStringLiteral("Selecione a turma"), {EditTurma});
    BtVisualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"), QStringLiteral("Visualiza o Relatório"));
    BtFechar = botao(QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    connect(BtVisualizar, &QPushButton::clicked, this, &TJanelaTransporte::BtVisualizarClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

void TJanelaTransporte::BtVisualizarClick() { mostraPrevia(Relacao()); }

// Puts the statement together as select list, origem, filters, restriction and ordem. The text in
// origem must already hold a where with at least one condition, because everything added after it
// begins with "and". It must also use the table names taluno, tmatricula1 and tturma without
// aliases, since the select list and the filters refer to them.
std::unique_ptr<ConsultaSql> TJanelaTransporte::alunos(const QString &origem, const QString &ordem)
{
    const int ano = Contexto().AnoBase;
    const CondicaoSql restricao = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("tmatricula1.Turma"));
    // The map starts with the restriction's own values. An insert with the same name replaces the
    // earlier value, so the restriction must not use sim, ano, rota or turma as names.
    QVariantMap valores = DadosListas::valores(restricao);
    valores.insert(QStringLiteral("sim"), QStringLiteral("S"));
    valores.insert(QStringLiteral("ano"), ano);
    QString sql = QStringLiteral("Select taluno.Codigo, taluno.Aluno, taluno.RotaTransporte, taluno.rg, taluno.cpf, "
                                 "taluno.certidaonascimento, taluno.Endereco, taluno.datanasc, tmatricula1.Turma, "
                                 "tturma.descricao ")
                  + origem;
    // A filter's value enters the map together with its condition, so no value is left without a
    // placeholder. With a route chosen and no class, the text gains the :rota condition but not
    // the :turma one.
    if (EditRota && !EditRota->vazio()) {
        sql += QStringLiteral(" and taluno.RotaTransporte=:rota ");
        valores.insert(QStringLiteral("rota"), EditRota->codigo());
    }
    if (!EditTurma->vazio()) {
        sql += QStringLiteral(" and tmatricula1.Turma=:turma ");
        valores.insert(QStringLiteral("turma"), EditTurma->codigo());
    }
    // The restriction follows the year condition whatever filters are chosen, so neither window
    // can leave it out. ordem has to come last and begin with a space, because the restriction may
    // end without one.
    return leLista(sql + QStringLiteral(" and tmatricula1.ANO=:ano ") + restricao.sql + ordem, valores,
                   Relatorio::mensagemVazia());
}

TF_TransporteEscolar::TF_TransporteEscolar(const QString &conexao, QWidget *pai)
    : TJanelaTransporte(QStringLiteral("F_TransporteEscolar"), QStringLiteral("Relação de alunos x transporte escolar por rota"),
                        true, conexao, pai)
{
}

std::unique_ptr<Relatorio> TF_TransporteEscolar::Relacao()
{
    // the class's description from the classes, as the data module's query computes it
    auto q = alunos(QStringLiteral("From taluno join tmatricula1 on taluno.Codigo=tmatricula1.Aluno "
                                   "left join tturma on tturma.codigo = tmatricula1.Turma "
                                   "where taluno.TransporteEscolar = :sim "),
                    QStringLiteral(" Order By RotaTransporte, Aluno"));
    if (!q)
        return nullptr;
    // EditRota can be used without a null test here because this window's constructor asked the
    // base for the route field.
    auto r = listaTransportados(db(), EditRota->vazio() ? QStringLiteral("Todas as rotas")
                                                        : QStringLiteral("Rota: ") + EditRota->texto());
    r->colunas().texto(QStringLiteral("cab_Codigo"), QStringLiteral("REGISTRO"), {0, 0, 20, 5}).negrito();
    r->detalhe().campo(QStringLiteral("Codigo"), QStringLiteral("Codigo"), {0, 0, 20, 5});
    // The columns leave a gap of 2: this one ends at 22 + 105 = 127 and the next starts at 129.
    // The last ends at 251 + 26 = 277.
    duasLinhas(*r, QStringLiteral("ALUNO / ENDEREÇO"), 22, 105, QStringLiteral("Aluno"), QStringLiteral("Endereco"), endereco);
    duasLinhas(*r, QStringLiteral("SÉRIE / DOCUMENTO"), 129, 120, QStringLiteral("descricao"), QStringLiteral("Documento"),
               documentos);
    r->colunas().texto(QStringLiteral("cab_datanasc"), QStringLiteral("DT NASCTO"), {251, 0, 26, 5}).negrito();
    r->detalhe().campo(QStringLiteral("datanasc"), QStringLiteral("datanasc"), {251, 0, 26, 5});
    // The height of 11 holds the two lines of 5 and leaves 1 unit between one student and the
    // next.
    r->detalhe().altura(11);
    r->dados(*q);
    return r;
}

// Passing false leaves out the route filter; this list prints the route as a column instead.
TF_TransporteSerie::TF_TransporteSerie(const QString &conexao, QWidget *pai)
    : TJanelaTransporte(QStringLiteral("F_TransporteSerie"), QStringLiteral("Relação de alunos x transporte escolar por série"),
                        false, conexao, pai)
{
}

std::unique_ptr<Relatorio> TF_TransporteSerie::Relacao()
{
    // These are inner joins, so a student whose class has no row in tturma is left out, while the
    // list by route keeps that student with a blank description.
    auto q = alunos(QStringLiteral("From taluno, tmatricula1, tturma "
                                   " where taluno.Codigo=tmatricula1.Aluno and taluno.TransporteEscolar = :sim and "
                                   "tturma.codigo=tmatricula1.turma and tmatricula1.ano= :ano "),
                    QStringLiteral(" order By Aluno "));
    if (!q)
        return nullptr;
    auto r = listaTransportados(db(), EditTurma->vazio() ? QStringLiteral("Todas as turmas")
                                                         : QStringLiteral("Turma ") + EditTurma->texto());
    r->colunas().texto(QStringLiteral("cab_Codigo"), QStringLiteral("REGISTRO"), {0, 0, 20, 5}).negrito();
    r->detalhe().campo(QStringLiteral("Codigo"), QStringLiteral("Codigo"), {0, 0, 20, 5});
    duasLinhas(*r, QStringLiteral("ALUNO / ENDEREÇO"), 22, 95, QStringLiteral("Aluno"), QStringLiteral("Endereco"), endereco);
    r->colunas().texto(QStringLiteral("cab_RotaTransporte"), QStringLiteral("ROTA"), {119, 0, 55, 5}).negrito();
    // The route has a single text beside columns of two lines, so its field is 10 high and covers
    // both.
    r->detalhe().campo(QStringLiteral("RotaTransporte"), QStringLiteral("RotaTransporte"), {119, 0, 55, 10}).estica();
    duasLinhas(*r, QStringLiteral("SÉRIE"), 176, 101, QStringLiteral("descricao"), QStringLiteral("Documento"), documentos);
    r->detalhe().altura(11);
    r->dados(*q);
    return r;
}
