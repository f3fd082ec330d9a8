        // ZEFRIN: inside the host's call, as VST3 has it; Ardour 7.3 freezes when asked inside
        // its state load, so it is asked once the load has returned.
        componentRestarter.setHostThread (Thread::getCurrentThreadId());

        if (ardourHost)
            componentRestarter.restartAfterTheHostsCall (Vst::kParamValuesChanged);
        else
            componentRestarter.restart (Vst::kParamValuesChanged);

        return Vst::EditController::setComponentState (stream);
