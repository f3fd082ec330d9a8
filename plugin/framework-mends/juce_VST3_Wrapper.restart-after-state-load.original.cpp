        // Asks the host's component handler, when there is one, to re-read every parameter value.
        if (auto* handler = getComponentHandler())
            handler->restartComponent (Vst::kParamValuesChanged);

        return Vst::EditController::setComponentState (stream);
