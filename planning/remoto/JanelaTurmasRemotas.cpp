/*
 * Fills a check list with the year's classes and turns the ticked ones into one bundle of sheets.
 * The window that derives from this base passes imprimeTurmas a callback, which is called for one
 * class at a time and answers with a sheet, with nothing, or with an order to stop. The class code
 * stored in each list item links the list to that callback. The list must have been filled, which
 * happens on showing, before classes can be ticked or printed. A helper beside the class moves a
 * date box on to a Monday.
 */
#include "JanelaTurmasRemotas.h"

#include "Contexto.h"
#include "DadosRemotos.h"
#include "EditData.h"
#include "ExecucaoLonga.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QLabel>
#include <QListWidget>

void SegundaFeira(TXDBDateEdit *data, const std::function<void()> &semanaMudou)
{
    QObject::connect(data, &TXDBDateEdit::DataAlterada, data, [data, semanaMudou](const QDate &d) {
        const QDate segunda = RegrasRemotas::segundaAPartirDe(d);
        // A Wednesday is replaced by the Monday five days later. Setting it raises the same signal
        // again, so this pass must return, or semanaMudou would run twice for one change.
        if (segunda != d) {
            data->setData(segunda); // which comes back here with the Monday
            return;
        }
        semanaMudou();
    });
}

TJanelaTurmasRemotas::TJanelaTurmasRemotas(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    CheckListBox2 = new QListWidget(this);
    CheckListBox2->setObjectName(QStringLiteral("CheckListBox2"));
    CheckListBox2->setAccessibleName(QStringLiteral("Turmas"));
    Label4 = new QLabel(QStringLiteral("Digite <ESC> Para interromper a impressão"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
}

void TJanelaTurmasRemotas::aoMostrar() { MontaListaTurmas(); }

void TJanelaTurmasRemotas::MontaListaTurmas()
{
    // Showing the window again rebuilds the list, so earlier ticks are lost.
    CheckListBox2->clear();
    // a list that cannot be read stays empty
    for (const DadosRemotos::Turma &t : DadosRemotos::turmasDoAno(db(), Contexto().AnoBase)) {
        auto *item = new QListWidgetItem(t.descricao, CheckListBox2);
        item->setData(Qt::UserRole, t.codigo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws no check box until an item has a check state, so the flag alone is not enough.
        item->setCheckState(Qt::Unchecked);
    }
    if (CheckListBox2->count() > 0)
        CheckListBox2->setCurrentRow(0);
}

void TJanelaTurmasRemotas::marcaTurma(const QString &codigo, bool marcada)
{
    // A code that is not in the list changes nothing.
    for (int i = 0; i < CheckListBox2->count(); ++i)
        if (CheckListBox2->item(i)->data(Qt::UserRole).toString() == codigo)
            CheckListBox2->item(i)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

QStringList TJanelaTurmasRemotas::turmasMarcadas() const
{
    QStringList r;
    for (int i = 0; i < CheckListBox2->count(); ++i)
        if (CheckListBox2->item(i)->checkState() == Qt::Checked)
            r << CheckListBox2->item(i)->data(Qt::UserRole).toString();
    return r;
}

bool TJanelaTurmasRemotas::imprimeTurmas(const QString &nome, const QList<QWidget *> &botoes, const FazFolha &folha)
{
    // Codes and descriptions are copied in step, so the same index serves both, and the run no
    // longer depends on the list once it has started.
    QStringList turmas, descricoes;
    for (int i = 0; i < CheckListBox2->count(); ++i)
        if (CheckListBox2->item(i)->checkState() == Qt::Checked) {
            turmas << CheckListBox2->item(i)->data(Qt::UserRole).toString();
            descricoes << CheckListBox2->item(i)->text();
        }
    if (turmas.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione uma Turma"), this);
        return false;
    }
    auto lote = std::make_unique<LoteRelatorios>(nome);
    bool interrompida = false;
    int feitas = 0;
    {
        // The braces end the wait window and the running state before any message or preview opens
        // below.
        const QString interrompe = QStringLiteral("Digite <ESC> Para interromper a impressão");
        ExecucaoLonga execucao(objectName(), this, botoes,
                               QStringLiteral("Aguarde, montando as folhas...\n") + interrompe);
        if (!execucao.iniciada())
            return false;
        Execucao emCurso(this);
        execucao.permiteInterromper();
        const Progresso progresso = execucao.progresso();
        for (int i = 0; i < turmas.size(); ++i) {
            // Escape asked between two classes stops the run here
            if (execucao.interrompida()) {
                interrompida = true;
                break;
            }
            const QString &descricao = descricoes[i];
            informa(progresso, QStringLiteral("Turma ") + descricao + u'\n' + interrompe, i, int(turmas.size()));
            Folha f = folha(turmas[i], descricao);
            // Returning here drops the local bundle, so sheets already made for earlier classes
            // are not shown.
            if (f.parar)
                return false;
            // A class left out does not count in feitas, so the number passed to aposTurma can be
            // lower than its place in the list.
            if (!f.relatorio)
                continue;
            lote->adiciona(std::move(f.relatorio));
            ++feitas;
            if (aposTurma)
                aposTurma(feitas);
        }
    }
    // Escape asked while the second of five classes is being made gives "2 de 5", provided neither
    // was left out.
    if (interrompida)
        Mensagens::avisa(QStringLiteral("Impressão interrompida! Foram montadas as folhas de %1 de %2 turmas.")
                             .arg(feitas)
                             .arg(turmas.size()),
                         this);
    // No sheet was added, so there is nothing to preview and no further message is needed.
    if (lote->documentos() == 0)
        return false;
    if (!lote->temDocumentos()) {
        Mensagens::informa(Relatorio::mensagemVazia(), this);
        return false;
    }
    // The callback takes ownership of the bundle, so lote must not be used after this call.
    if (aoImprimir) {
        aoImprimir(std::move(lote));
        return true;
    }
    return mostraPrevia(LoteRelatorios::previa(std::move(lote), this)) != nullptr;
}
