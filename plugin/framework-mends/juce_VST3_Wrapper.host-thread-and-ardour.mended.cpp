        blueCatPatchwork |= isBlueCatHost (context);
        ardourHost = isArdourHost (context);
        // ZEFRIN: VST3 hosts make their controller calls on their UI thread, this one included.
        componentRestarter.setHostThread (Thread::getCurrentThreadId());

        return kResultTrue;
    }

    // ZEFRIN: the host's own name, as it gives it (not the process's: the plug-in may be loaded
    // by a host inside another).
    static bool isArdourHost (FUnknown* context)
    {
        VSTComSmartPtr<Vst::IHostApplication> host;
        host.loadFrom (context);
        Vst::String128 name;
        return host != nullptr && host->getName (name) == kResultOk && toString (name) == "Ardour";
    }

    bool ardourHost = false;
