#pragma once

class Dataset;
class TDm_Base;
class TDm_Notas;

// The calculated fields of the grade-row datasets (MediaParcial, MediaFinal, HorasAnual,
// Faltas, Resultado and, in the entry variant, dispensa), computed by CalculoNotas for every
// batch of rows a dataset reads, with the working year's settings and thresholds of the
// working context and one look-up statement per batch for subjects, council decisions and
// exemptions.
enum class VarianteNota {
    Entrada,                 // grade-entry grids
    Documento,               // prints: council decisions of subjects in the register only
    DocumentoConselhoSempre  // the main data module's cursors: council decisions for every row
};

// Declares the fields (before the dataset opens) and its batch calculation.
void InstalaCamposNota(Dataset &ds, VarianteNota variante);

// The grade-row datasets of the data modules: Dm_Notas.TNota (entry), Dm_Notas.QryNotasAluno
// (document), Dm_Base.TNota, TNota1, TNota2 (document, council for every row).
void InstalaCamposNotaModulos(TDm_Base *base, TDm_Notas *notas);
