#pragma once
// Base of the components with event handlers: its creation registers the component's marked
// handlers with the bus, tied to its own scene object, and then calls awake().

#include "framework/core/ComponentBase.h"
#include "framework/events/HandlerTable.h"

class ComponentFramework : public ComponentBase {
public:
    void onCreate() final;
    // The creation hook of the subclasses.
    virtual void awake() {}
    // The class's handler table; a subclass with handlers returns its own.
    virtual const HandlerTable* eventHandlerTable() const { return nullptr; }
};
