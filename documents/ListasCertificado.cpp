/*
 * Wires the buttons of the documents hub to the lists they print and makes each list from the
 * hub's current choices. liga connects the buttons of its table to their handlers; a handler reads
 * the hub, gets the rows of its list, shows an error or notice if there is one and hands the
 * finished report to `mostra`. The lists of one class start from pedido and a check that a class
 * is chosen, which daTurma does for three of them; the others cover the whole working year. No
 * state is kept between clicks, and nothing reaches `mostra` until the school's header has been
 * read.
 */
#include "ListasCertificado.h"

#include "AlunosAtivos.h"
#include "NecessidadesAlunos.h"
#include "AlunosSemDocumento.h"
#include "AlunosSituacao.h"
#include "AlunosTecnologia.h"
#include "Certificado.h"
#include "Contexto.h"
#include "ExecucaoLonga.h"
#include "ListaImpressa.h"
#include "ListasDoHub.h"
#include "Mensagens.h"
#include "RedeApoio.h"
#include "ResumoSexo.h"
#include "TextosDocumentos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace ListasCertificado {

namespace {

// The school's header; empty after the database's message when it cannot be read.
std::optional<Relatorio::Escola> escola(TF_Certificado &hub)
{
    // The error text, not the content of the header, tells a failed read from a school whose
    // fields are blank.
    QString erro;
    const ListaImpressa::Escola e = ListaImpressa::escola(hub.db(), &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, &hub);
        return std::nullopt;
    }
    return e;
}

// The class code comes from turmaEscolhida, the name from the text of Edit3 and the year from the
// context at the moment of the click. Callers test the name to know whether a class is chosen.
ListasDoHub::Pedido pedido(const TF_Certificado &hub)
{
    return {hub.turmaEscolhida(), hub.Edit3->text(), hub.turnoTurma(), Contexto().AnoBase};
}

// Shows why a list was not made; false when there is a list.
bool semLista(TF_Certificado &hub, const ListasDoHub::Lista &lista)
{
    // An error goes before a notice, so at most one message is shown. With neither, the report
    // itself decides: a list without one returns true and says nothing.
    if (!lista.erro.isEmpty())
        Mensagens::erro(lista.erro, &hub);
    else if (!lista.aviso.isEmpty())
        Mensagens::informa(lista.aviso, &hub);
    else
        return !lista.relatorio;
    return true;
}

// A list of the class chosen in the hub, made by `faz` from the request and the school.
void daTurma(TF_Certificado &hub, const Mostra &mostra,
             const std::function<ListasDoHub::Lista(const ListasDoHub::Pedido &, const Relatorio::Escola &)> &faz)
{
    // The class is checked before the school is read, so a click with no class chosen costs no
    // query for the header. `faz` is called before this function returns, which is what lets the
    // callers' lambdas capture their locals by reference.
    const ListasDoHub::Pedido p = pedido(hub);
    if (p.nomeTurma.isEmpty()) {
        Mensagens::informa(TextosDocumentos::SelecioneTurma, &hub);
        return;
    }
    const std::optional<Relatorio::Escola> e = escola(hub);
    if (!e)
        return;
    ListasDoHub::Lista lista = faz(p, *e);
    if (!semLista(hub, lista))
        mostra(std::move(lista.relatorio));
}

} // namespace

void liga(TF_Certificado &hub, const Mostra &mostra)
{
    const std::pair<QPushButton *, void (*)(TF_Certificado &, const Mostra &)> botoes[] = {
        {hub.BitBtn12, situacaoNoAno}, {hub.BitBtn13, ativos},    {hub.BitBtn14, resumoPorSexo},
        {hub.BitBtn7, tecnologia},     {hub.BitBtn11, especiais}, {hub.BitBtn15, redeApoio},
        {hub.BitBtn16, semCpfRg}};
    // The hub is the context object of each connection, so the connections end with it and the
    // captured reference does not outlive it. `mostra` is copied because the caller's object may
    // be gone by the time of a click.
    for (const auto &[botao, acao] : botoes)
        QObject::connect(botao, &QPushButton::clicked, &hub, [&hub, mostra, acao = acao] { acao(hub, mostra); });
}

void situacaoNoAno(TF_Certificado &hub, const Mostra &mostra)
{
    // Read once, so the query and the report work with the same year.
    const int ano = Contexto().AnoBase;
    QString erro;
    const QList<QVariantMap> linhas = AlunosSituacao::TblAlunosSit(hub.db(), ano, &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, &hub);
        return;
    }
    if (const std::optional<Relatorio::Escola> e = escola(hub))
        mostra(AlunosSituacao::TF_AlunosSit(linhas, *e, ano));
}

void ativos(TF_Certificado &hub, const Mostra &mostra)
{
    const ListasDoHub::Pedido p = pedido(hub);
    if (p.nomeTurma.isEmpty()) {
        Mensagens::informa(TextosDocumentos::SelecioneTurma, &hub);
        return;
    }
    Valores valores;
    const QString condicao = AlunosAtivos::condicaoZona(hub.RadioGroup4->checkedId(), valores);
    ListasDoHub::Lista lista;
    const QList<QVariantMap> alunos = ListasDoHub::alunosDoPedido(hub.db(), p, QString(), condicao, valores, lista);
    // alunosDoPedido has left the reason in `lista`; semLista is called here for its message
    // alone.
    if (alunos.isEmpty()) {
        semLista(hub, lista);
        return;
    }
    QList<QVariantMap> listados;
    QHash<QString, qsizetype> linhaDoAluno;
    QString nomeTurma;
    const bool terminou = hub.PercorreAlunos(
        QStringLiteral("Aguarde, montando a relação de alunos ativos..."), alunos, true,
        [&](const TF_Certificado::AlunoDaTurma &a) {
            // Taken before the filter, so the class line has its name even when no student passes.
            nomeTurma = a.cadastro.value(QStringLiteral("Turma1")).toString();
            if (!AlunosAtivos::listado(a.resultado))
                return true;
            const QString codigo = a.cadastro.value(QStringLiteral("Codigo")).toString();
            const QVariantMap linha{{QStringLiteral("Aluno"), codigo},
                                    {QStringLiteral("Aluno1"), a.cadastro.value(QStringLiteral("Aluno"))},
                                    {QStringLiteral("Resultado"), a.resultado}};
            // A student enrolled twice keeps one line, at the place of his first listed row and
            // with the data of the last: rows 15, 22, 15 give two lines, 15 then 22, and 15 shows
            // its second result. A later row that listado turns down leaves the earlier one
            // standing.
            if (const auto onde = linhaDoAluno.constFind(codigo); onde != linhaDoAluno.cend()) {
                listados[*onde] = linha;
            } else {
                linhaDoAluno.insert(codigo, listados.size());
                listados << linha;
            }
            return true;
        });
    // A run that did not finish prints nothing, since `listados` may hold only part of the class.
    if (!terminou)
        return;
    // The number passed is that of the rows read, not of the lines listed: with 30 rows and 26
    // lines it is 30.
    if (const std::optional<Relatorio::Escola> e = escola(hub))
        mostra(AlunosAtivos::Relato(listados, ListasDoHub::linhaTurma(nomeTurma, p.turno), int(alunos.size()), *e));
}

void resumoPorSexo(TF_Certificado &hub, const Mostra &mostra)
{
    const int ano = Contexto().AnoBase;
    ResumoSexo::Contagem c;
    {
        // The inner block destroys `execucao` before a message or the preview opens.
        ExecucaoLonga execucao(hub.objectName(), &hub, hub.botoes(),
                               QStringLiteral("Aguarde, contando os alunos das turmas..."));
        if (!execucao.iniciada())
            return;
        c = ResumoSexo::TblSexo(hub.db(), ano, hub.CheckBox3->isChecked(), execucao.progresso(),
                                execucao.interrupcao());
    }
    // The error is tested before the interruption; in both cases a partial count is not printed.
    if (!c.erro.isEmpty()) {
        Mensagens::erro(c.erro, &hub);
        return;
    }
    if (c.interrompida) {
        Mensagens::avisa(QStringLiteral("Contagem interrompida: o resumo por sexo não foi impresso."), &hub);
        return;
    }
    if (const std::optional<Relatorio::Escola> e = escola(hub))
        mostra(ResumoSexo::Resumo(c.linhas, *e, ano));
}

void tecnologia(TF_Certificado &hub, const Mostra &mostra)
{
    // checkedId is -1 when no option is marked; std::max turns that into filter 0.
    const auto filtro = AlunosTecnologia::Filtro(std::max(0, hub.RadioGroup7->checkedId()));
    daTurma(hub, mostra, [&](const ListasDoHub::Pedido &p, const Relatorio::Escola &e) {
        return AlunosTecnologia::Relatar(hub.db(), p, filtro, e);
    });
}

void especiais(TF_Certificado &hub, const Mostra &mostra)
{
    // No class has to be chosen, as this list covers the year; the header is read first because
    // RelEspecial takes it.
    const std::optional<Relatorio::Escola> e = escola(hub);
    if (!e)
        return;
    ListasDoHub::Lista lista = NecessidadesAlunos::RelEspecial(hub.db(), Contexto().AnoBase, *e);
    if (!semLista(hub, lista))
        mostra(std::move(lista.relatorio));
}

void redeApoio(TF_Certificado &hub, const Mostra &mostra)
{
    daTurma(hub, mostra,
            [&](const ListasDoHub::Pedido &p, const Relatorio::Escola &e) { return RedeApoio::Apoio(hub.db(), p, e); });
}

void semCpfRg(TF_Certificado &hub, const Mostra &mostra)
{
    daTurma(hub, mostra, [&](const ListasDoHub::Pedido &p, const Relatorio::Escola &e) {
        return AlunosSemDocumento::SemCPF(hub.db(), p, e);
    });
}

} // namespace ListasCertificado
