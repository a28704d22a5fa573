#pragma once

#include <QList>
#include <QString>

// The eight certification domains, in order. Never stored.
enum class Domain {
    organisationEtPrincipes,
    planComptableEtClasses,
    fonctionnementDesComptes,
    etatsFinanciersSystemeNormal,
    systemeMinimalTresorerie,
    operationsSpecifiques,
    comptesConsolidesEtCombines,
    definitionsEtCadreConceptuel,
};

QList<Domain> allDomains();
QString domainLabel(Domain domain);
